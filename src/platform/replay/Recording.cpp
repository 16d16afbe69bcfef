/*
 * Turns a Recording into bytes and back, and saves and loads it as a file. The layout is a header
 * with magic, version and total length, then the fields in a fixed order, then a checksum over
 * everything before it. Encode and Decode must walk the fields in the same order, through Writer
 * and Reader. Decode checks the envelope first, then reads the fields with a limit on each count,
 * and hands over a result only when nothing failed.
 */
#include "platform/replay/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace om {

namespace {

constexpr char kMagic[8] = {'O', 'M', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kChecksumSize = 8;
// Magic, version and the file's length.
constexpr size_t kHeaderSize = 8 + 4 + 8;
// Far beyond any real step or run, and below where doubles stop counting frames exactly.
constexpr double kLongestStep = 24 * 3600;
// Limits the info, stored value and stored score lists, each on its own.
constexpr uint64_t kMostEntries = 4096;

// Frame flags.
constexpr uint8_t kNewStep = 1;
constexpr uint8_t kHasEvents = 2;
constexpr uint8_t kHasChanges = 4;

// The FNV-1a hash. The cast to unsigned char matters where char is signed: bytes from 0x80 up
// would otherwise be sign-extended and change the sum between platforms.
uint64_t Fnv1a(const char* data, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Appends values to a string in a byte order that doesn't depend on the machine.
class Writer {
  public:
    void Bytes(const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
    void U8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    // Lowest byte first: 0x0102 in two bytes becomes 02 01.
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes AC 02,
    // and values below 128 take one byte.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void Signed(int64_t v) {
        // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1,
        // -2 become 0, 1, 2, 3.
        Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
    }
    void F64(double v) {
        // The bit pattern is stored, so a frame step comes back exactly and not rounded through
        // text.
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Fixed(bits, 8);
    }
    void F32(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Fixed(bits, 4);
    }
    void Text(const std::string& s) {
        Var(s.size());
        Bytes(s.data(), s.size());
    }
    std::string out;
};

// Reads what Writer wrote; the first fault sticks and every later read gives zero.
class Reader {
  public:
    // The end may lie before the end of the bytes, which is how Decode keeps the checksum out of
    // the fields. Only a reference is kept, so the string must outlive the reader.
    Reader(const std::string& bytes, size_t end) : data(bytes), size(end) {}
    bool Ok() const { return why.empty(); }
    const std::string& Why() const { return why; }
    void Fail(const std::string& reason) {
        // Later faults are usually consequences of the first, so the first reason is kept.
        if (why.empty())
            why = reason;
    }
    uint8_t U8() {
        if (!Ok())
            return 0;
        if (at >= size) {
            Fail("the recording is damaged (a field runs past its end)");
            return 0;
        }
        return static_cast<uint8_t>(data[at++]);
    }
    uint64_t Fixed(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    uint64_t Var() {
        uint64_t v = 0;
        // At most ten bytes are read, with shifts 0 to 63. After a fault U8 gives 0, which has no
        // top bit, so the loop ends at once.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = U8();
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        Fail("the recording is damaged (a number runs on)");
        return 0;
    }
    int64_t Signed() {
        uint64_t v = Var();
        // Undoes the folding: 3 gives 1 ^ -1 = -2.
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    // A count of items that each take at least one byte, at most `most`.
    uint64_t Count(uint64_t most, const char* what) {
        uint64_t n = Var();
        // A count larger than the bytes left can't be true, as each item takes at least one. With
        // 10 bytes left a count of 11 is refused before anything is allocated for it.
        if (Ok() && (n > most || n > size - at)) {
            Fail(std::string("the recording is damaged (") + what + ": " + std::to_string(n) + ")");
            return 0;
        }
        return n;
    }
    int Int(int most, const char* what) {
        uint64_t v = Var();
        // A negative size that was cast to unsigned when written arrives here as a huge number and
        // is refused.
        if (Ok() && v > static_cast<uint64_t>(most)) {
            Fail(std::string("the recording is damaged (") + what + ")");
            return 0;
        }
        return static_cast<int>(v);
    }
    double F64() {
        uint64_t bits = Fixed(8);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    float F32() {
        uint32_t bits = static_cast<uint32_t>(Fixed(4));
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string Text() {
        // Count has already compared the length with the bytes left, so the substring can't be
        // shorter than n.
        uint64_t n = Count(Recording::kMostText, "a text's length");
        if (!Ok())
            return {};
        std::string s = data.substr(at, n);
        at += n;
        return s;
    }
    size_t Left() const { return size - at; }

  private:
    const std::string& data;
    size_t size;
    size_t at = 0;
    std::string why;
};

void WriteEvent(Writer& w, const InputEvent& e) {
    // The low four bits hold the type, 0x10 marks a touch and 0x20 the pointer: type 1 with both
    // gives 0x31.
    w.U8(static_cast<uint8_t>(static_cast<uint8_t>(e.type) | (e.touch ? 0x10 : 0) |
                              (e.pointer ? 0x20 : 0)));
    if (e.type == InputEvent::Type::Text) {
        w.Text(e.text);
    } else if (e.type == InputEvent::Type::Key) {
        w.U8(static_cast<uint8_t>(e.key));
    } else if (e.HasPlace()) {
        w.Signed(e.id);
        w.F32(e.position.x);
        w.F32(e.position.y);
    }
}

InputEvent ReadEvent(Reader& r) {
    InputEvent e;
    const uint8_t head = r.U8();
    const uint8_t type = head & 0x0f;
    // The two top bits are never written, so either of them being set means damage.
    if (type > static_cast<uint8_t>(InputEvent::Type::Key) || (head & 0xc0)) {
        r.Fail("the recording is damaged (an unknown kind of input)");
        return e;
    }
    e.type = static_cast<InputEvent::Type>(type);
    e.touch = (head & 0x10) != 0;
    e.pointer = (head & 0x20) != 0;
    if (e.type == InputEvent::Type::Text) {
        e.text = r.Text();
        return e;
    }
    if (e.type == InputEvent::Type::Key) {
        const uint8_t key = r.U8();
        // The event is still returned with the bad key, but the fault sticks and Decode discards
        // the whole recording.
        if (key > static_cast<uint8_t>(EditKey::Enter))
            r.Fail("the recording is damaged (an unknown key)");
        e.key = static_cast<EditKey>(key);
        return e;
    }
    // Only type, touch and pointer are filled in at this point. HasPlace must depend on nothing
    // else, or reader and writer would disagree on whether a position follows.
    if (!e.HasPlace())
        return e;
    e.id = r.Signed();
    e.position.x = r.F32();
    e.position.y = r.F32();
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
        r.Fail("the recording is damaged (a touch off every screen)");
    return e;
}

}  // namespace

std::string Recording::Info(const std::string& name) const {
    // A missing name and an empty value both give an empty string.
    for (const auto& [k, v] : info) {
        if (k == name)
            return v;
    }
    return {};
}

void Recording::SetInfo(const std::string& name, const std::string& value) {
    // An existing entry is changed in place, so names set through here stay unique and keep their
    // order.
    for (auto& [k, v] : info) {
        if (k == name) {
            v = value;
            return;
        }
    }
    info.emplace_back(name, value);
}

// Any change to the order or width of a field has to be made in Decode as well, and needs a new
// kVersion so that files in the old layout are refused.
std::string Recording::Encode() const {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Fixed(kVersion, 4);
    const size_t lengthAt = w.out.size();
    w.Fixed(0, 8);  // the whole file's length, filled in below
    w.U8(static_cast<uint8_t>(kind));
    w.Fixed(seed, 8);
    w.Var(static_cast<uint64_t>(width));
    w.Var(static_cast<uint64_t>(height));
    w.F64(start.time);
    w.F64(start.unscaledTime);
    w.Var(start.frameCount);
    w.Var(info.size());
    for (const auto& [k, v] : info) {
        w.Text(k);
        w.Text(v);
    }
    // 0 means no store, 1 a store that opened during the run, 2 one that was open before the first
    // frame.
    w.U8(!store ? 0 : bStoreOpenAtStart ? 2 : 1);
    if (store) {
        w.Var(store->values.size());
        for (const PrefStore::StoredValue& v : store->values) {
            w.Text(v.key);
            // Decode compares this byte with the plain numbers 0, 1 and 2 for Int, Float and
            // String, so the order of the enum is part of the file format.
            w.U8(static_cast<uint8_t>(v.type));
            switch (v.type) {
                case PrefStore::StoredValue::Type::Int:
                    w.Signed(v.i);
                    break;
                case PrefStore::StoredValue::Type::Float:
                    w.F32(v.f);
                    break;
                case PrefStore::StoredValue::Type::String:
                    w.Text(v.s);
                    break;
            }
        }
        w.Var(store->scores.size());
        for (const StoreSnapshot::Score& s : store->scores) {
            w.Text(s.board);
            w.Text(s.player);
            w.Signed(s.score);
        }
    }
    w.Var(notes.size());
    for (const Note& n : notes) {
        w.Var(n.frame);
        w.Text(n.text);
    }
    w.Var(frames.size());
    // A step is written only when it differs from the one before, starting from 0. Steps of 0.016,
    // 0.016 and 0.02 take three flag bytes but only two doubles. Decode has to start from 0 too.
    double step = 0;
    for (const Frame& f : frames) {
        const bool bNewStep = f.unscaledDelta != step;
        w.U8((bNewStep ? kNewStep : 0) | (f.events.empty() ? 0 : kHasEvents) |
             (f.changes.empty() ? 0 : kHasChanges));
        if (bNewStep) {
            w.F64(f.unscaledDelta);
            step = f.unscaledDelta;
        }
        if (!f.changes.empty()) {
            w.Var(f.changes.size());
            for (const FrameChange& c : f.changes) {
                w.U8(static_cast<uint8_t>(c.kind));
                // Only a change of screen size has numbers to store; the other kinds are the one
                // byte.
                if (c.kind == FrameChange::Kind::ScreenSize) {
                    w.Var(static_cast<uint64_t>(c.width));
                    w.Var(static_cast<uint64_t>(c.height));
                }
            }
        }
        if (!f.events.empty()) {
            w.Var(f.events.size());
            for (const InputEvent& e : f.events)
                WriteEvent(w, e);
        }
    }
    // The length counts the checksum that is yet to come, and it must be filled in before hashing
    // because the hash covers the header.
    const uint64_t length = w.out.size() + kChecksumSize;
    for (int i = 0; i < 8; ++i)
        w.out[lengthAt + i] = static_cast<char>(length >> (8 * i));
    w.Fixed(Fnv1a(w.out.data(), w.out.size()), kChecksumSize);
    // The string is a member of w, so without the move it would be copied.
    return std::move(w.out);
}

// Reads a recording from bytes. On failure it returns false, sets error if one is given, and
// leaves out as it was.
bool Recording::Decode(const std::string& bytes, Recording& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a OneMatch recording");
    // The length says whether the file was cut short, the checksum whether it was changed;
    // the fields are read only from a file that passed both.
    if (bytes.size() < kHeaderSize)
        return fail("the recording ends early (it was cut short: " + std::to_string(bytes.size()) +
                    " bytes)");
    Reader head(bytes, kHeaderSize);
    for (size_t i = 0; i < sizeof kMagic; ++i)
        head.U8();
    const uint64_t version = head.Fixed(4);
    const uint64_t length = head.Fixed(8);
    if (!head.Ok())
        return fail(head.Why());
    // Judged before length and checksum, so a newer file is reported as newer and not as damaged.
    if (version != kVersion) {
        return fail(version > kVersion
                        ? "a recording of version " + std::to_string(version) +
                              ", newer than this game reads (" + std::to_string(kVersion) + ")"
                        : "the recording is damaged (version " + std::to_string(version) + ")");
    }
    // Fewer bytes than declared means the file was cut short, more means damage. With a declared
    // length of 500, a file of 400 bytes gets the first message and one of 600 the second.
    if (bytes.size() < length)
        return fail("the recording ends early (it was cut short: " + std::to_string(bytes.size()) +
                    " of " + std::to_string(length) + " bytes)");
    if (bytes.size() > length || length < kHeaderSize + kChecksumSize)
        return fail("the recording is damaged (its length)");
    const size_t body = bytes.size() - kChecksumSize;
    uint64_t stored = 0;
    // Put together by hand, lowest byte first, to match Writer's Fixed.
    for (size_t i = 0; i < kChecksumSize; ++i)
        stored |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[body + i])) << (8 * i);
    if (stored != Fnv1a(bytes.data(), body))
        return fail("the recording is damaged (its checksum does not match)");
    Reader r(bytes, body);
    // Steps over the header, which has been checked already.
    for (size_t i = 0; i < kHeaderSize; ++i)
        r.U8();
    Recording rec;
    const uint8_t kindByte = r.U8();
    if (r.Ok() && kindByte != static_cast<uint8_t>(Kind::Session) &&
        kindByte != static_cast<uint8_t>(Kind::Game))
        r.Fail("the recording is damaged (an unknown kind of run)");
    // An unknown kind may be cast here, but the fault is already set and rec is thrown away at the
    // end.
    rec.kind = static_cast<Kind>(kindByte);
    rec.seed = r.Fixed(8);
    rec.width = r.Int(1 << 16, "a screen width");
    rec.height = r.Int(1 << 16, "a screen height");
    rec.start.time = r.F64();
    rec.start.unscaledTime = r.F64();
    rec.start.frameCount = r.Var();
    if (r.Ok() && (rec.width < 1 || rec.height < 1 || !std::isfinite(rec.start.time) ||
                   !std::isfinite(rec.start.unscaledTime)))
        r.Fail("the recording is damaged (its start)");
    // Each of these loops also stops at the first fault; otherwise a damaged file would go on
    // adding empty entries until the count ran out.
    for (uint64_t n = r.Count(kMostEntries, "info"); n > 0 && r.Ok(); --n) {
        std::string k = r.Text();
        std::string v = r.Text();
        rec.info.emplace_back(std::move(k), std::move(v));
    }
    const uint8_t storeByte = r.U8();
    if (storeByte > 2)
        r.Fail("the recording is damaged (its store)");
    rec.bStoreOpenAtStart = storeByte == 2;
    if (storeByte) {
        StoreSnapshot snapshot;
        for (uint64_t n = r.Count(kMostEntries, "stored values"); n > 0 && r.Ok(); --n) {
            PrefStore::StoredValue v;
            v.key = r.Text();
            const uint8_t type = r.U8();
            switch (type) {
                case 0:
                    v.type = PrefStore::StoredValue::Type::Int;
                    v.i = static_cast<int>(r.Signed());
                    break;
                case 1:
                    v.type = PrefStore::StoredValue::Type::Float;
                    v.f = r.F32();
                    break;
                case 2:
                    v.type = PrefStore::StoredValue::Type::String;
                    v.s = r.Text();
                    break;
                default:
                    r.Fail("the recording is damaged (a stored value of no type)");
            }
            snapshot.values.push_back(std::move(v));
        }
        for (uint64_t n = r.Count(kMostEntries, "stored scores"); n > 0 && r.Ok(); --n) {
            StoreSnapshot::Score s;
            s.board = r.Text();
            s.player = r.Text();
            s.score = r.Signed();
            snapshot.scores.push_back(std::move(s));
        }
        rec.store = std::move(snapshot);
    }
    for (uint64_t n = r.Count(kMostFrames, "notes"); n > 0 && r.Ok(); --n) {
        Note note;
        note.frame = r.Var();
        note.text = r.Text();
        rec.notes.push_back(std::move(note));
    }
    const uint64_t frameCount = r.Count(kMostFrames, "frames");
    // Reserved only after the count has passed its limits, so a damaged number can't ask for a
    // huge block.
    if (r.Ok())
        rec.frames.reserve(frameCount);
    double step = 0;
    for (uint64_t n = frameCount; n > 0 && r.Ok(); --n) {
        Frame f;
        const uint8_t flags = r.U8();
        if (flags & ~(kNewStep | kHasEvents | kHasChanges))
            r.Fail("the recording is damaged (a frame)");
        if (flags & kNewStep) {
            step = r.F64();
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused too.
            if (r.Ok() && !(step >= 0 && step <= kLongestStep))
                r.Fail("the recording is damaged (a frame step of " + std::to_string(step) + " s)");
        }
        f.unscaledDelta = step;
        if (flags & kHasChanges) {
            for (uint64_t c = r.Count(kMostEventsPerFrame, "changes"); c > 0 && r.Ok(); --c) {
                FrameChange change;
                const uint8_t k = r.U8();
                if (k > static_cast<uint8_t>(FrameChange::Kind::OpenPrefs))
                    r.Fail("the recording is damaged (an unknown change)");
                change.kind = static_cast<FrameChange::Kind>(k);
                if (change.kind == FrameChange::Kind::ScreenSize) {
                    change.width = r.Int(1 << 16, "a screen width");
                    change.height = r.Int(1 << 16, "a screen height");
                }
                f.changes.push_back(change);
            }
        }
        if (flags & kHasEvents) {
            for (uint64_t e = r.Count(kMostEventsPerFrame, "input"); e > 0 && r.Ok(); --e)
                f.events.push_back(ReadEvent(r));
        }
        rec.frames.push_back(std::move(f));
    }
    // Leftover bytes mean that the fields were not read the way they were written.
    if (r.Ok() && r.Left() != 0)
        r.Fail("the recording is damaged (bytes after its last frame)");
    if (!r.Ok())
        return fail(r.Why());
    out = std::move(rec);
    return true;
}

// Writes to a neighbouring file and renames it over the target, so a failed write leaves an
// earlier recording at path as it was.
bool Recording::Save(const std::string& path, std::string* error) const {
    const std::string bytes = Encode();
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename, since Windows doesn't let an open
        // file be renamed in the usual case.
        std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream's state before it
        // is tested.
        f.flush();
        if (!f) {
            if (error)
                *error = "cannot write " + temporary;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the removal, which reuses ec and would overwrite the cause.
        if (error)
            *error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool Recording::Load(const std::string& path, Recording& out, std::string* error) {
    // Binary mode keeps line-end bytes from being translated, which would break the length and the
    // checksum.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << f.rdbuf();
    std::string why;
    // An empty file ends here too and is reported as not being a recording.
    if (!Decode(bytes.str(), out, &why)) {
        if (error)
            *error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace om
