#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Image;
class Text;
struct OnlineEvent;

// The online table: the player's own top card at the bottom, the centre card, and the other
// players as chips of name and card count at the top. A touch on an icon of the own card goes
// to the server; only its answer moves a card (to the taker's pile or chip), locks the player
// after a wrong icon, or holds everyone for the wait after a take. A player who drops out
// greys; the player who lost the network reads why, and can always go back to the menu.
class OnlineStage : public Component {
  public:
    static constexpr int kChips = 7;  // every other player of a full room
    static constexpr float kCentreY = 0.8f;
    static constexpr float kPlayerY = -3.05f;
    static constexpr float kFlySeconds = 0.4f;

    void Start() override;
    void Update() override;
    bool OnBack() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;

    void LeaveBtn();
    void StayBtn();
    void MenuBtn();

    Ref<GameObject> iconTemplate;
    Ref<GameObject> cardBackTemplate;
    Ref<GameObject> touchEffect;
    Ref<GameObject> centreContainer;
    Ref<GameObject> playerContainer;
    Ref<Text> roomText;
    Ref<Text> myCountText;
    Ref<Text> leftText;
    Ref<GameObject> lockText;
    std::vector<Ref<Image>> chips;
    std::vector<Ref<Text>> chipNames;
    std::vector<Ref<Text>> chipCounts;
    std::vector<Ref<Text>> chipNotes;
    Ref<GameObject> lostPanel;
    Ref<Text> lostText;
    Ref<GameObject> leavePanel;

  private:
    // Both cards as the last deal left them.
    void Deal();
    void Taken(const OnlineEvent& e);
    void Locked(const OnlineEvent& e);
    void Touches();
    void ShowChips();
    void ShowCounts();
    void ShowLost();
    // A card of the room's level with these icons, on the centre; a child of container.
    GameObject* BuildCard(GameObject* container, const std::vector<int32_t>& icons);
    // Where a seat's chip lies in the world; the centre for a seat without one.
    glm::vec3 ChipWorld(int32_t seat) const;
    // The other players' seats, in seat order: chip i shows seats[i].
    std::vector<int32_t> ChipSeats() const;

    Ref<GameObject> centreCard;
    Ref<GameObject> myCard;
    Ref<GameObject> lastTouched;
    std::vector<double> chipLockedUntil;
    int order = 0;
};

}  // namespace om
