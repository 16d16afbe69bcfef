/*
 * Fills the ranking screen once, on start, from the result the client's session holds, then waits
 * for the player to leave. Each entry goes into the row of the same index, and the player's own
 * place, found on the way, picks the headline and the sound. The back action and the menu button
 * share one way out.
 */
#include "online/OnlineResult.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "online/OnlineClient.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

const Color kRow = Color::Rgba8(139, 0, 255, 22);
const Color kOwnRow = Color::Rgba8(255, 196, 0, 110);

}  // namespace

void OnlineResult::Start() {
    if (SoundPort* s = SoundPort::Current())
        s->SoundStop(Clip::inGameBackground);
    OnlineClient* client = OnlineClient::Instance();
    const net::Result empty;
    // Without a client the empty result stands in: all rows are hidden and the neutral headline
    // shows. It is a named local because result only refers to it.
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
        rowRanks[i]->text = r.isOut ? "-" : Numbers().Integer(r.rank);
        std::string who = bMine ? TrFormat("{0} (you)", {r.name}) : r.name;
        rowNames[i]->text = r.isOut ? TrFormat("{0} (left)", {who}) : who;
        rowCards[i]->text = Numbers().Integer(r.cards);
        // Builds the text Report gives, for instance "1:A:12,2:B:9" for two players, as rank, name
        // and cards.
        shown += (shown.empty() ? "" : ",") + std::to_string(r.rank) + ":" + r.name + ":" +
                 std::to_string(r.cards);
    }
    if (headline) {
        const std::string players =
            Numbers().Integer(static_cast<long long>(result.ranking.size()));
        // myRank is still 0 when no listed row was this player's, which gives the neutral text;
        // rank 2 among 4 gives "Place 2 of 4".
        headline->text = myRank == 1 ? Tr("You win!")
                         : myRank > 1
                             ? TrFormat("Place {0} of {1}", {Numbers().Integer(myRank), players})
                             : Tr("The game ended");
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
