// A removed key reads as never written, in this run and in the next, inside a batch too.
#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace om {
namespace {

TEST(PrefStoreRemove, AKeyRemovedIsGoneFromTheFileToo) {
    TempDir dir;
    const std::string path = dir.File("onematch.db");
    std::string why;
    {
        auto store = PrefStore::Open(path, &why);
        ASSERT_TRUE(store) << why;
        store->SetString("kept", "a");
        store->SetString("gone", "b");
        store->SetInt("gone in a batch", 3);
        store->Remove("gone");
        {
            PrefStore::Batch batch(*store);
            store->Remove("gone in a batch");
            store->Remove("never written");
        }
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_EQ(store->GetString("gone"), "");
    }
    auto again = PrefStore::Open(path, &why);
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(again->GetString("kept"), "a");
    EXPECT_FALSE(again->HasKey("gone"));
    EXPECT_FALSE(again->HasKey("gone in a batch"));
    EXPECT_EQ(again->GetInt("gone in a batch"), 0);
}

}  // namespace
}  // namespace om
