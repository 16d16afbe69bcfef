/*
 * Ties the run's recorder to the finished games and the world boards' seeds, and writes everything
 * to one path through Save.
 */
#include "app/SessionRecording.h"

#include "platform/scene/Engine.h"

namespace om {

SessionRecording::SessionRecording(Engine& engine, std::string file, const std::string& playerName)
    : path(std::move(file)),
      recorder(engine, Recording::Kind::Session),
      games(engine, [this, &engine](const Recording&, const GameOutcome& outcome) {
          // The note goes in before the save, so the file already holds the result of the game
          // that just ended.
          recorder.Note(outcome.ToNote());
          std::string why;
          if (!Save(&why))
              engine.Log("Recording not written: " + why);
      }) {
    recorder.Get().SetInfo(kPlayer, playerName);
    if (WorldBoardsPort* client = WorldBoardsPort::Current())
        worldPort = std::make_unique<WorldPortRecorder>(*client, recorder);
}

bool SessionRecording::Save(std::string* error) const {
    return recorder.Get().Save(path, error);
}

}  // namespace om
