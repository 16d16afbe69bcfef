#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Image;
class Text;
class TextField;

// The online screen before a game: the connection's state, the code to type when joining,
// and the room's lobby (its code and, on a page, its link; who has joined, each by name; the
// player's own name; the maker's start). It shows one of its three panels by the session's
// phase and asks the session for what the player asks; the server's answer changes what is
// shown.
class OnlineLobby : public Component {
  public:
    static constexpr int kRows = 8;

    void Start() override;
    void Update() override;
    bool OnBack() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;

    void JoinBtn();
    void StartBtn();
    void MenuBtn();

    Ref<GameObject> statusPanel;
    Ref<Text> statusText;
    Ref<GameObject> joinPanel;
    Ref<TextField> codeField;
    Ref<Text> joinMessage;
    Ref<GameObject> lobbyPanel;
    Ref<Text> codeText;
    Ref<Text> linkText;
    Ref<TextField> nameField;
    Ref<Text> playersCaption;
    std::vector<Ref<Text>> rowNames;
    std::vector<Ref<Text>> rowNotes;
    Ref<Button> startBtn;
    Ref<Text> waitText;
    Ref<Text> lobbyMessage;

  private:
    // Shows what the session stands at.
    void Show();
    void ShowLobby();
    // The status panel alone, with this text.
    void ShowStatus(const std::string& text);
    void FollowName(class OnlineSession& session);
    // Without a server there is no session: the screen only says how to set one.
    std::string noServer;
    bool bWantsCode = false;
    std::string shownName;  // the name last put into the name field
};

}  // namespace om
