#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/OnlineSession.h"
#include "platform/scene/Component.h"

namespace om {

// The player's online session for as long as they are online: a component on an object that
// survives scene loads, made by the online screen, gone again when the player goes back to the
// menu. Each frame it runs the session and keeps what happened for the screens, which read it
// in the same frame (the client's object is drawn, and updated, before any scene's). It moves
// between the online scenes as the server's game goes: to the table at the deal, to the
// ranking after the last card.
class OnlineClient : public Component {
  public:
    static constexpr const char* kLobbyScene = "Online";
    static constexpr const char* kGameScene = "OnlineMode";
    static constexpr const char* kResultScene = "OnlineResult";
    // How long the table stays after the last take before the ranking shows.
    static constexpr double kResultDelaySeconds = 1.0;

    // The running client, or nullptr.
    static OnlineClient* Instance();
    // The running client, made with a session to the installation's server when there is
    // none; nullptr when no server is set (why says so) or its address cannot be one.
    static OnlineClient* Ensure(std::string* why);

    void Update() override;
    void OnDestroy() override;
    std::string Report() const override;

    OnlineSession& Session() { return *session; }
    // What the session reported in this frame, in order.
    const std::vector<OnlineEvent>& Events() const { return frameEvents; }
    // The clock the session runs on, in seconds; touches are stamped with it.
    static double Now();
    // Leaves the room, closes the connection, and goes back to the menu.
    void BackToMenu();

  private:
    Routine ShowResult();
    std::unique_ptr<OnlineSession> session;
    std::vector<OnlineEvent> frameEvents;
    static inline OnlineClient* instance = nullptr;
};

}  // namespace om
