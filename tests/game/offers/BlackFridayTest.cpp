/*
 * Checks when the sale is on and what it does to offer lines. The clock helper turns a wanted
 * local reading into a zone offset and a UTC instant, which the sale then reads through the
 * engine's clocks. One test builds a new App for each row of times, and the other lets a single
 * running game cross the start and compares offer lines before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/Clocks.h"
#include "game/offers/BlackFriday.h"
#include "game/offers/OfferItem.h"
#include "tests/support/GameFixture.h"

using engine::DateTime;

namespace {

class SaleGame : public testing_support::GameFixture {
protected:
    // The device's local clock reads `local`, in a zone `zoneHours` from UTC.
    static void setLocal(DateTime local, int zoneHours = 0) {
        engine::Clocks::SetZoneOffsetSeconds(zoneHours * 3600);
        // The local reading minus the zone gives UTC: 00:30 on 22 November in zone 8 is 16:30 UTC
        // on the 21st, when a sale that read UTC would still be off.
        engine::Clocks::SetUtcNow(DateTime(local.AddHours(-zoneHours).Ticks(), engine::DateTimeKind::Utc));
    }
};

OfferItem line(ItemType type, int count) {
    return OfferItem(type, "", count, false);
}

TEST_F(SaleGame, TheSaleRunsByTheLocalClockReadingWhateverTheZone) {
    struct Case {
        DateTime local;
        int zoneHours;
        bool active;
    } cases[] = {
        {DateTime(2021, 11, 21, 23, 59, 59), 0, false}, {DateTime(2021, 11, 22, 0, 0, 0), 0, true},
        {DateTime(2021, 11, 28, 23, 59, 59), 0, true},  {DateTime(2021, 11, 29, 0, 0, 0), 0, false},
        {DateTime(2021, 11, 22, 0, 30, 0), 8, true},    {DateTime(2021, 11, 22, 0, 30, 0), -8, true},
        {DateTime(2024, 1, 1, 0, 0, 0), 0, false},
    };
    for (auto& c : cases) {
        // The old App is destroyed first, since a bare assignment would construct the new one
        // while the old still lived.
        app.reset();
        app = std::make_unique<engine::App>(testing_support::quietOptions());
        setLocal(c.local, c.zoneHours);
        EXPECT_EQ(BlackFriday::Instance().IsActive(), c.active)
            << c.local.ToString() << " zone " << c.zoneHours;
    }
}

TEST_F(SaleGame, TheSaleSwitchesOnWhenItsCountdownEndsAndThenBoostsGemLines) {
    start();
    setLocal(DateTime(2021, 11, 21, 23, 59, 50));
    ASSERT_TRUE(runUntilScene("0_Main"));
    const std::vector<OfferItem> lines{line(ItemType::Gem, 25), line(ItemType::Coin, 25),
                                       line(ItemType::Gem, 7), line(ItemType::Gem, 1)};
    std::vector<bool> switches;
    auto saleSub = BlackFriday::Instance().Activated.Subscribe([&](bool on) { switches.push_back(on); });
    EXPECT_FALSE(BlackFriday::Instance().IsActive());
    EXPECT_EQ(OfferItem::Actualize(lines)[0].count, 25);

    app->advance(12);
    EXPECT_TRUE(BlackFriday::Instance().IsActive());
    // One entry means the switch was announced once, not again on later frames.
    EXPECT_EQ(switches, (std::vector<bool>{true}));
    auto boosted = OfferItem::Actualize(lines);
    std::vector<int> counts;
    for (auto& l : boosted) counts.push_back(l.count);
    EXPECT_EQ(counts, (std::vector<int>{32, 25, 9, 1}));  // gems x 13 / 10, truncated; coins as they are
    EXPECT_TRUE(boosted[0].IsModified());
    EXPECT_FALSE(boosted[1].IsModified());
    EXPECT_EQ(lines[0].count, 25);  // the authored lines stay as they are
}

}  // namespace
