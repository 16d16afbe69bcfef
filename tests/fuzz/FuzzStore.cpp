// Opening the store from any bytes: a file that is not this game's store, or is damaged, is
// refused with a reason and left as it was; one that opens reads and writes as a store does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFile.h"
#include "platform/store/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = om::fuzz::WriteInput("onematch.db", data, size);
    for (const char* side : {"-wal", "-shm", "-journal"})
        std::remove((path + side).c_str());
    std::string error;
    auto store = om::PrefStore::Open(path, &error, {.bWriteAheadLog = true});
    if (!store) {
        if (error.empty())
            __builtin_trap();  // a refusal says why
        std::ifstream in(path, std::ios::binary);
        const std::string kept(std::istreambuf_iterator<char>(in), {});
        if (kept != std::string(reinterpret_cast<const char*>(data), size))
            __builtin_trap();  // and leaves the file as it was
        return 0;
    }
    store->GetInt("Classic_Easy_Win");
    store->GetString("SOUND");
    store->Scores("board");
    {
        om::PrefStore::Batch batch(*store);
        store->SetInt("Classic_Easy_Win", store->GetInt("Classic_Easy_Win") + 1);
        store->SetScore("board", "player", 7);
    }
    store->SetString("SOUND", "OFF");
    return 0;
}
