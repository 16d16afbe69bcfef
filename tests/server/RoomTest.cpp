/*
 * Plays whole games against a Room without network, threads or waiting. The fixture seats
 * recording peers, and its helpers work out from the messages a seat received which icon would be
 * right or wrong to touch, as a real client would. A touch goes through two steps: Room::Touch
 * accepts or refuses it on arrival, and Room::Judge later decides the accepted ones. Time is a
 * number the tests move on themselves and pass to the room, so limits can be tested to the
 * microsecond.
 */
#include "server/Room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "net/Protocol.h"

namespace om::server {
namespace {

constexpr int64_t kMs = 1000;
constexpr int64_t kSecond = 1000 * kMs;

// A player's end as the room sees it: what it was told, and a round trip set by the test.
class RecordingPeer : public Peer {
  public:
    void Deliver(const net::ServerMessage& message) override { got.push_back(message); }
    int64_t CorrectionUs() const override { return correctionUs; }

    // Picks the messages of one type out of the variant, in the order they were delivered.
    template <class T>
    std::vector<T> All() const {
        std::vector<T> out;
        for (const net::ServerMessage& m : got) {
            if (const T* t = std::get_if<T>(&m))
                out.push_back(*t);
        }
        return out;
    }
    // Empty when no message of that type came. Tests that dereference the result at once rely on
    // the message having been sent.
    template <class T>
    std::optional<T> Last() const {
        const std::vector<T> all = All<T>();
        if (all.empty())
            return std::nullopt;
        return all.back();
    }
    std::vector<net::ErrorCode> Errors() const {
        std::vector<net::ErrorCode> codes;
        for (const net::Error& e : All<net::Error>())
            codes.push_back(e.code);
        return codes;
    }

    std::vector<net::ServerMessage> got;
    int64_t correctionUs = 0;
};

// Numbered by order of joining. This equals the seat until someone leaves the lobby, when the
// seats behind move up.
std::string Id(int seat) {
    return "player" + std::to_string(seat);
}

// A room at EASY with `players` seated and, when asked, the game started at t = 1 s.
class RoomTest : public ::testing::Test {
  protected:
    // Join gives back an error code or nothing, so ASSERT_FALSE means the player was let in.
    // Counting starts at Id(0) on each call, so a test that adds more players later joins them
    // itself.
    void Seat(int players) {
        for (int i = 0; i < players; ++i) {
            peers.push_back(std::make_shared<RecordingPeer>());
            ASSERT_FALSE(room.Join(Id(i), "P" + std::to_string(i), peers.back(), now));
        }
    }
    void SeatAndStart(int players) {
        Seat(players);
        ASSERT_FALSE(room.Start(Id(0), now));
    }
    // The last Deal the seat was sent, so the opening one unless a new Deal followed; takes do not
    // change it. Needs a started game.
    net::Deal DealOf(int seat) const {
        return *peers[static_cast<size_t>(seat)]->Last<net::Deal>();
    }
    // What the seat last heard of its own top card and of the centre card.
    struct View {
        std::vector<int32_t> card;
        std::vector<int32_t> centre;
        int32_t number = 0;
    };
    // Replays what the seat was told, in order. A Deal sets everything; a Take changes the centre
    // for all, but the seat's own card only when the message carries one, which it does for the
    // taker alone.
    View ViewOf(int seat) const {
        View view;
        for (const net::ServerMessage& m : peers[static_cast<size_t>(seat)]->got) {
            if (const auto* deal = std::get_if<net::Deal>(&m))
                view = View{deal->card, deal->centreCard, deal->centre};
            if (const auto* take = std::get_if<net::Take>(&m)) {
                view.centre = take->centreCard;
                view.number = take->centre;
                if (!take->card.empty())
                    view.card = take->card;
            }
        }
        return view;
    }
    // A touch of the icon that the seat's top card shares with the centre card.
    net::TouchIcon Match(int seat) const {
        // The touch names the centre card's number as well as the icon, so that the room can tell
        // a touch meant for an earlier centre card.
        const View view = ViewOf(seat);
        for (int32_t icon : view.card) {
            if (std::find(view.centre.begin(), view.centre.end(), icon) != view.centre.end())
                return net::TouchIcon{view.number, icon, 0};
        }
        ADD_FAILURE() << "no shared icon for seat " << seat << " at centre " << view.number
                      << " of " << view.centre.size() << " icons";
        // ADD_FAILURE marks the test as failed but lets it run on, so something must still be
        // returned.
        return {};
    }
    // A touch of an icon of the seat's top card that the centre card does not show.
    net::TouchIcon Miss(int seat) const {
        // Match gives the shared icon, so another icon of the same card is a wrong touch. This
        // counts on two cards having a single icon in common.
        net::TouchIcon touch = Match(seat);
        for (int32_t icon : ViewOf(seat).card) {
            if (icon != touch.icon)
                return net::TouchIcon{touch.centre, icon, 0};
        }
        return touch;
    }
    // Touch, judged as soon as the room lets it.
    void TouchAndJudge(int seat, const net::TouchIcon& touch) {
        // Touch must accept it here. A touch made during a wait or a lock is accepted too, and
        // refused at judgement, so the tests find those codes in the peer's Errors and not in a
        // return value.
        ASSERT_FALSE(room.Touch(Id(seat), touch, now));
        room.Judge(*room.NextJudgementUs());
    }

    // Stands still unless a test adds to it.
    int64_t now = 1 * kSecond;
    Room room{"ACDEF", net::RoomLevel::EASY, 7, now};
    std::vector<std::shared_ptr<RecordingPeer>> peers;
};

TEST_F(RoomTest, LobbyTakesTwoToEightAndOnlyTheHostStarts) {
    Seat(1);
    EXPECT_EQ(room.Start(Id(0), now), net::ErrorCode::TooFewPlayers);
    Seat(0);
    // Starts at 1 because Id(0) already has its seat.
    for (int i = 1; i < net::kMaxPlayers; ++i) {
        peers.push_back(std::make_shared<RecordingPeer>());
        ASSERT_FALSE(room.Join(Id(i), "P", peers.back(), now));
    }
    auto ninth = std::make_shared<RecordingPeer>();
    EXPECT_EQ(room.Join("late", "P", ninth, now), net::ErrorCode::RoomFull);
    EXPECT_EQ(room.Start(Id(3), now), net::ErrorCode::NotHost);
    EXPECT_EQ(peers[3]->Last<net::RoomState>()->players.size(), 8u);
    EXPECT_TRUE(peers[0]->Last<net::RoomState>()->players[0].isHost);
    EXPECT_EQ(peers[5]->Last<net::RoomState>()->you, 5);

    ASSERT_FALSE(room.Start(Id(0), now));
    EXPECT_EQ(room.Join("late", "P", ninth, now), net::ErrorCode::Started);
    for (int i = 0; i < 8; ++i) {
        const net::Deal deal = DealOf(i);
        // One opening card each in seat order, then the centre card.
        EXPECT_EQ(deal.centre, 8);
        // The number of the centre card counts from 0: cards 0 to 7 went to the eight seats, so
        // the centre is card 8. What is left includes the centre card, 21 - 8 = 13.
        EXPECT_EQ(deal.left, 21 - 8);
        EXPECT_EQ(deal.counts, std::vector<int32_t>(8, 1));
        EXPECT_EQ(deal.card.size(), 5u);
    }
}

TEST_F(RoomTest, LeavingTheLobbyPassesTheHostOn) {
    Seat(3);
    ASSERT_FALSE(room.Leave(Id(0), now));
    EXPECT_TRUE(peers[0]->Last<net::Left>());
    // The seats close up: P1 moves from the second place to the first and becomes host with it.
    const net::RoomState state = *peers[1]->Last<net::RoomState>();
    ASSERT_EQ(state.players.size(), 2u);
    EXPECT_TRUE(state.players[0].isHost);
    EXPECT_EQ(state.players[0].name, "P1");
    EXPECT_EQ(room.Start(Id(2), now), net::ErrorCode::NotHost);
    EXPECT_FALSE(room.Start(Id(1), now));
}

TEST_F(RoomTest, FirstCorrectTouchTakesAndEveryoneWaits) {
    SeatAndStart(3);
    TouchAndJudge(1, Match(1));
    for (int i = 0; i < 3; ++i) {
        const net::Take take = *peers[static_cast<size_t>(i)]->Last<net::Take>();
        EXPECT_EQ(take.seat, 1);
        // Cards 0 to 2 were dealt and card 3 was the first centre, so after one take card 4 lies
        // there.
        EXPECT_EQ(take.centre, 4);
        EXPECT_EQ(take.counts, (std::vector<int32_t>{1, 2, 1}));
        EXPECT_EQ(take.waitMs, net::kTakeWaitMs);
        // Only the taker hears its new top card: the centre card it took.
        EXPECT_EQ(take.card.empty(), i != 1);
    }
    // A take sends no new Deal, so DealOf still shows the opening centre card, the one seat 1
    // took.
    EXPECT_EQ(peers[1]->Last<net::Take>()->card, DealOf(0).centreCard);

    // Within the half second nobody may touch; after it, the next take counts.
    now += 200 * kMs;
    TouchAndJudge(2, Match(2));
    EXPECT_EQ(peers[2]->Errors(), std::vector<net::ErrorCode>{net::ErrorCode::Wait});
    now += 400 * kMs;
    // 200 + 400 ms puts this touch 600 ms after the take, past the wait.
    TouchAndJudge(2, Match(2));
    EXPECT_EQ(peers[0]->Last<net::Take>()->seat, 2);
    EXPECT_EQ(peers[0]->Last<net::Take>()->counts, (std::vector<int32_t>{1, 2, 2}));
}

TEST_F(RoomTest, AWrongTouchLocksOnlyThatPlayerForASecond) {
    SeatAndStart(2);
    TouchAndJudge(0, Miss(0));
    EXPECT_EQ(peers[1]->Last<net::Lock>()->seat, 0);
    EXPECT_EQ(peers[1]->Last<net::Lock>()->ms, net::kWrongTouchLockMs);
    // Halfway through the lock even a correct touch is refused.
    now += 500 * kMs;
    TouchAndJudge(0, Match(0));
    EXPECT_EQ(peers[0]->Errors(), std::vector<net::ErrorCode>{net::ErrorCode::Locked});
    EXPECT_FALSE(peers[0]->Last<net::Take>());
    // The other player is free all the while.
    TouchAndJudge(1, Match(1));
    EXPECT_EQ(peers[0]->Last<net::Take>()->seat, 1);
    // Now 1100 ms after the wrong touch, so the lock is over, and 600 ms after seat 1's take, so
    // the wait is over too.
    now += 600 * kMs;
    TouchAndJudge(0, Match(0));
    EXPECT_EQ(peers[1]->Last<net::Take>()->seat, 0);
}

TEST_F(RoomTest, RefusesTouchesThatCannotCount) {
    Seat(2);
    EXPECT_EQ(room.Touch(Id(0), net::TouchIcon{2, 1, 0}, now), net::ErrorCode::NotPlaying);
    ASSERT_FALSE(room.Start(Id(0), now));
    net::TouchIcon notMine = Match(0);
    // Looks through EASY's icons, 1 to 21, for one that is not on seat 0's card. The centre number
    // stays right, so the icon alone is the reason for the refusal.
    for (int32_t icon = 1; icon <= 21; ++icon) {
        const std::vector<int32_t> card = DealOf(0).card;
        if (std::find(card.begin(), card.end(), icon) == card.end()) {
            notMine.icon = icon;
            break;
        }
    }
    EXPECT_EQ(room.Touch(Id(0), notMine, now), net::ErrorCode::BadIcon);
    net::TouchIcon stale = Match(0);
    // One lower than the current number, as if meant for the card before.
    stale.centre -= 1;
    EXPECT_EQ(room.Touch(Id(0), stale, now), net::ErrorCode::Late);
    EXPECT_EQ(room.Touch("stranger", Match(0), now), net::ErrorCode::NotInRoom);
    // A refused touch leaves nothing behind to be judged.
    EXPECT_FALSE(room.NextJudgementUs());
    EXPECT_EQ(DealOf(1).counts, (std::vector<int32_t>{1, 1}));
}

// Two correct touches on one centre card: the one made first by the players' clocks wins, as
// far as half a round trip (at most the cap) can tell.
TEST_F(RoomTest, RacesGoByArrivalLessHalfTheRoundTrip) {
    struct Race {
        const char* what;
        int64_t farCorrection;  // seat 1's, as its peer reports it (already capped)
        int64_t farArrivesLater;
        int winner;
    };
    // The near peer has no correction, so its touch counts at its arrival, T. In the first row the
    // far touch arrives at T + 20 ms and counts 40 ms earlier, at T - 20 ms, and wins; in the
    // second it counts at T + 20 ms and loses. In the last both count at T, and the near one
    // arrived first.
    const std::vector<Race> races = {
        {"the far touch was made first", 40 * kMs, 20 * kMs, 1},
        {"the far touch was made later", 40 * kMs, 60 * kMs, 0},
        {"the capped correction is not enough", net::kFairnessCapMs * kMs, 110 * kMs, 0},
        {"the capped correction is enough", net::kFairnessCapMs * kMs, 90 * kMs, 1},
        {"equal corrected times go by arrival", 40 * kMs, 40 * kMs, 0},
    };
    for (const Race& race : races) {
        // Each race gets a room of its own, so no wait or taken card carries over. Match reads the
        // fixture's peers, which is why they are replaced below.
        Room r{"ACDEF", net::RoomLevel::NORMAL, 3, now};
        auto nearPeer = std::make_shared<RecordingPeer>();
        auto farPeer = std::make_shared<RecordingPeer>();
        farPeer->correctionUs = race.farCorrection;
        ASSERT_FALSE(r.Join(Id(0), "near", nearPeer, now));
        ASSERT_FALSE(r.Join(Id(1), "far", farPeer, now));
        ASSERT_FALSE(r.Start(Id(0), now));
        peers = {nearPeer, farPeer};
        const int64_t nearArrival = now + kSecond;
        const int64_t farArrival = nearArrival + race.farArrivesLater;
        ASSERT_FALSE(r.Touch(Id(0), Match(0), nearArrival));
        // Judging waits while a touch made earlier could still be on its way.
        r.Judge(nearArrival);
        EXPECT_FALSE(nearPeer->Last<net::Take>()) << race.what;
        ASSERT_FALSE(r.Touch(Id(1), Match(1), farArrival));
        // Goes on until no touch is waiting, so that the loser is judged as well. The time passed
        // is never before the far touch's arrival, even if a judgement was due sooner.
        while (const std::optional<int64_t> next = r.NextJudgementUs())
            r.Judge(std::max(*next, farArrival));
        ASSERT_TRUE(nearPeer->Last<net::Take>()) << race.what;
        EXPECT_EQ(nearPeer->Last<net::Take>()->seat, race.winner) << race.what;
        EXPECT_EQ(nearPeer->All<net::Take>().size(), 1u) << race.what;
        // The loser hears that it was late, and pays nothing for it.
        const RecordingPeer& loser = race.winner == 0 ? *farPeer : *nearPeer;
        EXPECT_EQ(loser.Errors(), std::vector<net::ErrorCode>{net::ErrorCode::Late}) << race.what;
    }
}

TEST_F(RoomTest, ADroppedPlayerKeepsTheSeatForThirtySeconds) {
    SeatAndStart(3);
    TouchAndJudge(2, Match(2));
    now += 600 * kMs;
    // The peer is passed along with the id so that the room can tell whether the connection that
    // ended is the one the player is using now.
    room.Drop(Id(2), peers[2].get(), now);
    EXPECT_EQ(peers[0]->Last<net::PlayerDropped>()->seat, 2);
    EXPECT_FALSE(peers[0]->Last<net::RoomState>()->players[2].isOnline);
    // A stale connection of the same player changes nothing.
    RecordingPeer stranger;
    room.Drop(Id(1), &stranger, now);
    EXPECT_TRUE(peers[0]->Last<net::RoomState>()->players[1].isOnline);

    // The others play on meanwhile.
    TouchAndJudge(0, Match(0));
    EXPECT_FALSE(room.Tick(now + 29 * kSecond));
    auto back = std::make_shared<RecordingPeer>();
    ASSERT_FALSE(room.Rejoin(Id(2), back, now + 29 * kSecond));
    EXPECT_EQ(peers[0]->Last<net::PlayerBack>()->seat, 2);
    const net::Deal deal = *back->Last<net::Deal>();
    // The Deal for a returning player shows the game as it stands: seats 0 and 2 have one take
    // each on top of their opening card.
    EXPECT_EQ(deal.counts, (std::vector<int32_t>{2, 1, 2}));
    // ViewOf reads the old connection's messages, since peers[2] was not replaced. Seat 2 has not
    // taken since, so the new connection must be given the same card.
    EXPECT_EQ(deal.card, ViewOf(2).card);
    EXPECT_EQ(back->Last<net::RoomState>()->you, 2);

    // The second drop gets a full thirty seconds again; the time already spent offline is not
    // counted.
    now += 29 * kSecond;
    room.Drop(Id(2), back.get(), now);
    EXPECT_FALSE(room.Tick(now + 30 * kSecond - 1));
    // No reason comes back, so the room stays open for the other two although seat 2 is now out.
    EXPECT_FALSE(room.Tick(now + 30 * kSecond));
    EXPECT_EQ(peers[0]->Last<net::PlayerOut>()->seat, 2);
    EXPECT_TRUE(peers[1]->Last<net::RoomState>()->players[2].isOut);
    EXPECT_EQ(room.Rejoin(Id(2), std::make_shared<RecordingPeer>(), now), net::ErrorCode::Gone);
    EXPECT_EQ(room.Touch(Id(2), Match(2), now), net::ErrorCode::NotInRoom);
}

TEST_F(RoomTest, TheResultRanksByCardsThenThoseWhoLeft) {
    SeatAndStart(4);
    // Leaving a running game does not remove the seat: it stays in the ranking, marked as out.
    ASSERT_FALSE(room.Leave(Id(3), now));
    // EASY: 21 cards, 4 dealt, 17 to take; seat 1 takes 9, seat 0 and seat 2 take 4 each.
    const std::vector<int> takers = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 2};
    for (int seat : takers) {
        // Longer than the wait after a take, so every touch in the list counts.
        now += 600 * kMs;
        TouchAndJudge(seat, Match(seat));
    }
    EXPECT_EQ(room.Phase(), net::RoomPhase::Over);
    const net::Take last = *peers[0]->Last<net::Take>();
    EXPECT_TRUE(last.centreCard.empty());
    EXPECT_EQ(last.left, 0);
    const net::Result result = *peers[0]->Last<net::Result>();
    ASSERT_EQ(result.ranking.size(), 4u);
    // With the opening card seat 1 ends on 10, seats 0 and 2 on 5 each. These two share rank 2 and
    // stand in seat order; rank 3 is skipped, and seat 3, who left, comes last with rank 4.
    const std::vector<std::pair<int, int>> seatAndRank = {{1, 1}, {0, 2}, {2, 2}, {3, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.ranking[i].seat, seatAndRank[i].first) << i;
        EXPECT_EQ(result.ranking[i].rank, seatAndRank[i].second) << i;
    }
    EXPECT_EQ(result.ranking[0].cards, 10);
    EXPECT_TRUE(result.ranking[3].isOut);
    EXPECT_EQ(room.Touch(Id(0), net::TouchIcon{21, 1, 0}, now), net::ErrorCode::NotPlaying);
    // The result stays a minute, then the room closes.
    EXPECT_FALSE(room.Tick(now + Room::kOverUs - 1));
    EXPECT_EQ(room.Tick(now + Room::kOverUs), "over");
    EXPECT_EQ(peers[1]->Last<net::RoomClosed>()->reason, "over");
}

TEST_F(RoomTest, IdleAndEmptyRoomsClose) {
    Seat(2);
    // Both players are still connected: it is the lack of any action that closes this room, one
    // microsecond later than here.
    EXPECT_FALSE(room.Tick(now + Room::kIdleUs - 1));
    EXPECT_EQ(room.Tick(now + Room::kIdleUs), "idle");

    Room lobby{"QRTUV", net::RoomLevel::HARD, 1, now};
    auto only = std::make_shared<RecordingPeer>();
    ASSERT_FALSE(lobby.Join("a", "A", only, now));
    lobby.Drop("a", only.get(), now);
    EXPECT_FALSE(lobby.Tick(now + 10 * kSecond));
    // With its one player offline the lobby is kept for a while, still open after 10 s and closed
    // at 30 s.
    EXPECT_EQ(lobby.Tick(now + 30 * kSecond), "empty");
}

}  // namespace
}  // namespace om::server
