#include "online/OnlineResult.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "online/OnlineClient.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

const Color kRow = Color::Rgba8(139, 0, 255, 22);
const Color kOwnRow = Color::Rgba8(255, 196, 0, 110);

std::string Place(int rank) {
    const int tens = rank % 100;
    const char* tail = (tens >= 11 && tens <= 13) ? "th"
                       : rank % 10 == 1           ? "st"
                       : rank % 10 == 2           ? "nd"
                       : rank % 10 == 3           ? "rd"
                                                  : "th";
    return std::to_string(rank) + tail;
}

}  // namespace

void OnlineResult::Start() {
    if (SoundPort* s = SoundPort::Current())
        s->SoundStop(Clip::inGameBackground);
    OnlineClient* client = OnlineClient::Instance();
    const net::Result empty;
    const net::Result& result = client ? client->Session().Ranking() : empty;
    const int32_t me = client ? client->Session().MySeat() : -1;
    int myRank = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool bShown = i < result.ranking.size();
        if (rows[i])
            rows[i]->gameObject->SetActive(bShown);
        if (!bShown)
            continue;
        const net::Rank& r = result.ranking[i];
        const bool bMine = r.seat == me;
        if (bMine)
            myRank = r.rank;
        rows[i]->color = bMine ? kOwnRow : kRow;
        rowRanks[i]->text = r.isOut ? "-" : Place(r.rank);
        rowNames[i]->text = r.name + (bMine ? " (you)" : "") + (r.isOut ? " (left)" : "");
        rowCards[i]->text = std::to_string(r.cards);
        shown += (shown.empty() ? "" : ",") + std::to_string(r.rank) + ":" + r.name + ":" +
                 std::to_string(r.cards);
    }
    if (headline) {
        headline->text = myRank == 1              ? "You win!"
                         : myRank > 1             ? "You came " + Place(myRank)
                         : result.ranking.empty() ? "The game ended"
                                                  : "Result";
    }
    PlaySound(myRank == 1 ? Clip::clickSuccess : Clip::subMenu);
}

void OnlineResult::MenuBtn() {
    PlaySound(Clip::btnClick);
    if (OnlineClient* client = OnlineClient::Instance()) {
        client->BackToMenu();
        return;
    }
    Engine::Get().LoadScene("Menu");
}

bool OnlineResult::OnBack() {
    MenuBtn();
    return true;
}

std::vector<RequiredRef> OnlineResult::RequiredRefs() const {
    return {{"headline", headline}};
}

std::string OnlineResult::Report() const {
    return "ranking=" + shown;
}

}  // namespace om
