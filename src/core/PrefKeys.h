#pragma once

#include <string>

#include "core/GameEnums.h"

// Every key of the preference store, with its type. Nothing else is stored.
namespace om::keys {

// Strings.
inline const std::string kSound = "SOUND";        // "ON" or "OFF"
inline const std::string kMusic = "MUSIC";        // "ON" or "OFF"
inline const std::string kTutorial = "Tutorial";  // "TRUE" once the tutorial is done
inline const std::string kOn = "ON";
inline const std::string kOff = "OFF";
inline const std::string kTrue = "TRUE";

// Integer: the applied GameIcon.
inline const std::string kCurIcon = "CurIcon";

// Player settings (PlayerSettings owns them, the sound object the volumes). Strings "ON" or
// "OFF"; an absent key, or any other text, leaves the owner's default.
inline const std::string kReducedMotion = "ReducedMotion";
inline const std::string kVibration = "Vibration";
inline const std::string kLeftHanded = "LeftHanded";
inline const std::string kLargeIcons = "LargeIcons";
// Integer: the GameSpeed, 0 for x1.
inline const std::string kGameSpeed = "GameSpeed";
// Floats from 0 to 1; absent: 1.
inline const std::string kSoundVolume = "SoundVolume";
inline const std::string kMusicVolume = "MusicVolume";

// Strings of online play: the name the other players see, and the player id and secret the
// game server issued at the first contact (sent back at every later one; never shown).
inline const std::string kOnlineName = "OnlineName";
inline const std::string kOnlineId = "OnlineId";
inline const std::string kOnlineSecret = "OnlineSecret";

// Record keys: MODE_LEVEL_FIELD, for example "Classic_Normal_Win".
inline std::string LevelWord(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return "Easy";
        case GameLevel::NORMAL:
            return "Normal";
        case GameLevel::HARD:
            return "Hard";
        default:
            return {};
    }
}
inline bool HasRecords(GameLevel level) {
    return !LevelWord(level).empty();
}

// Integers.
inline std::string ClassicWin(GameLevel l) {
    return "Classic_" + LevelWord(l) + "_Win";
}
inline std::string ClassicLose(GameLevel l) {
    return "Classic_" + LevelWord(l) + "_Lose";
}
inline std::string ComboMaxCombo(GameLevel l) {
    return "Combo_" + LevelWord(l) + "_MaxCombo";
}
// Floats, seconds.
inline std::string ClassicTotalPlayTime(GameLevel l) {
    return "Classic_" + LevelWord(l) + "_TotalPlayTime";
}
inline std::string ClassicBestTime(GameLevel l) {
    return "Classic_" + LevelWord(l) + "_BestTime";
}
inline std::string ComboTotalPlayTime(GameLevel l) {
    return "Combo_" + LevelWord(l) + "_TotalPlayTime";
}
inline std::string ComboBestTime(GameLevel l) {
    return "Combo_" + LevelWord(l) + "_BestTime";
}

// Strings of the world boards, one key each, named by a prefix and the board or game:
// a ticket held for a board's next game ("SEED EXPIRES-MS TICKET"), a day's ticket, the mark
// that the day's counted game was begun, and a finished game's score with its replay, waiting
// to be sent (the upload in base64), until the server has answered it.
inline const std::string kWorldTicketPrefix = "WorldTicket.";
inline const std::string kWorldDailyTicketPrefix = "WorldDailyTicket.";
inline const std::string kWorldDailyPlayedPrefix = "WorldDailyPlayed.";
inline const std::string kWorldScorePrefix = "WorldScore.";

}  // namespace om::keys
