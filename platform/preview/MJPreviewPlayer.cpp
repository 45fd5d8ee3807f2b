#include "platform/preview/MJPreviewPlayer.h"

#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/os/MJOSClock.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/preview/MJPreviewPlayerWeb.h"

namespace
{
// Returned by reference, so that the setter and the getter share the one string; empty means that
// no folder is set.
std::string& PlayerFolderSetting()
{
    static std::string folder;
    return folder;
}

bool& ScriptedSetting()
{
    static bool scripted = false;
    return scripted;
}

// Bits of the header, most significant first.
class BitReader
{
public:
    // Keeps a reference, not a copy: the bytes must outlive the reader and stay unchanged in
    // place.
    explicit BitReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    bool Read(int count, std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i)
        {
            const std::size_t byte = m_bit / 8;
            // Running out of bytes fails the read; value then holds only the bits gathered so far
            // and must not be used.
            if (byte >= m_bytes.size())
                return false;
            value = (value << 1) | ((m_bytes[byte] >> (7 - m_bit % 8)) & 1u);
            ++m_bit;
        }
        return true;
    }
    // Rounds a partly read byte up: after 65 bits the next whole byte is 9, after 64 it is 8.
    std::size_t NextByte() const { return (m_bit + 7) / 8; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_bit = 0;
};

// Plays on the program clock: the frame is where the time since the last
// Play puts it, wrapping at the end as a movie loops.
class ScriptedPlayer : public MJPreviewPlayer
{
public:
    bool Load(const std::string& moviePath) override
    {
        int frames = 0;
        int rate = 0;
        MJDrawSize size;
        if (!MJPreviewReadMovieHeader(moviePath, frames, rate, size))
            return false;
        // At least one frame and a rate of at least 1 keep the modulo in GetCurrentFrame and the
        // clamp range in GotoFrame valid, even for a header that says 0.
        m_total = std::max(frames, 1);
        m_rate = std::max(rate, 1);
        m_base = 0;
        m_since = MJOSClock::GetMilliseconds();
        m_playing = true;
        // The callback runs only here and in GotoFrame. No timer drives this player, so a caller
        // sees playback advance by asking for the current frame.
        NotifyFrame();
        return true;
    }
    void Play() override
    {
        // Restarting m_since while playing would lose the time already run and throw the movie
        // back to m_base.
        if (m_playing)
            return;
        m_since = MJOSClock::GetMilliseconds();
        m_playing = true;
    }
    void Stop() override
    {
        // The frame must be taken while m_playing is still true; once it is false, GetCurrentFrame
        // returns the old m_base.
        m_base = GetCurrentFrame();
        m_playing = false;
    }
    void GotoFrame(int frame) override
    {
        m_base = std::clamp(frame, 0, m_total - 1);
        m_playing = false;
        NotifyFrame();
    }
    bool IsPlaying() const override { return m_playing; }
    int GetCurrentFrame() const override
    {
        if (!m_playing)
            return m_base;
        // Unsigned subtraction keeps the difference right when the 32-bit time wraps past zero
        // between the two readings.
        const std::uint32_t elapsed = MJOSClock::GetMilliseconds() - m_since;
        // Widened before multiplying, so that a long run cannot overflow. At 12 frames a second
        // 2500 ms give 30 frames; from frame 5 of a 20-frame movie that is 35 % 20, frame 15.
        const long long frames = static_cast<long long>(elapsed) * m_rate / 1000;
        return static_cast<int>((m_base + frames) % m_total);
    }
    int GetTotalFrames() const override { return m_total; }
    int GetFrameRate() const override { return m_rate; }
    void SetSize(MJDrawSize size) override { m_size = size; }
    MJBitmap GetImage() override
    {
        // A plain white picture of the size last set; the movie's content is never drawn.
        MJBitmap image(m_size.cx, m_size.cy);
        image.Fill(0xFFFFFF);
        return image;
    }
    void MouseInput(MouseAction, MJDrawPoint, unsigned) override {}
    void KeyInput(unsigned, bool, std::uint32_t) override {}
    void SetFocus() override {}
    // Load and GotoFrame finish their work before they return, so there is never anything to wait
    // for.
    bool WaitUntilIdle(int) override { return true; }

private:
    int m_total = 1;
    int m_rate = 1;
    int m_base = 0;
    std::uint32_t m_since = 0;
    bool m_playing = false;
    MJDrawSize m_size;
};
} // namespace

MJPreviewPlayer::~MJPreviewPlayer() = default;

void MJPreviewPlayer::PrepareProcess()
{
    MJWebPlayerPrepareProcess();
}

bool MJPreviewPlayer::EnsureApplication()
{
    return MJWebPlayerEnsureApplication();
}

int MJPreviewPlayer::GetInstalledVersion()
{
    // The major version sits above the low 16 bits: 32 << 16 is 0x200000.
    if (ScriptedSetting())
        return ms_major_version << 16;
    return GetMissingPart().empty() ? ms_major_version << 16 : 0;
}

std::string MJPreviewPlayer::GetMissingPart()
{
    if (ScriptedSetting())
        return {};
    return MJWebPlayerMissingPart(GetPlayerFolder());
}

void MJPreviewPlayer::SetPlayerFolder(const std::string& folder)
{
    PlayerFolderSetting() = folder;
}

std::string MJPreviewPlayer::GetPlayerFolder()
{
    if (!PlayerFolderSetting().empty())
        return PlayerFolderSetting();
    return MJOSPath::Join(MJOSPath::GetFolder(MJOSPath::GetApplicationPath()), "ruffle");
}

void MJPreviewPlayer::UseScripted(bool scripted)
{
    ScriptedSetting() = scripted;
}

bool MJPreviewPlayer::IsScripted()
{
    return ScriptedSetting();
}

std::unique_ptr<MJPreviewPlayer> MJPreviewPlayer::Create()
{
    if (ScriptedSetting())
        return std::make_unique<ScriptedPlayer>();
    if (GetInstalledVersion() == 0)
        return nullptr;
    // This can still be null: the web player makes the Qt application if there is none, and is
    // refused when the one there is not a widget application.
    return MJCreateWebPlayer(GetPlayerFolder());
}

namespace
{
// The movie's bytes after its 8-byte header, inflated when compressed; at
// most limit bytes of them.
bool ReadMovieBody(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> file;
    if (!MJOSFile::ReadWholeFile(path, file) || file.size() < 8)
        return false;
    if (file[0] == 'F' && file[1] == 'W' && file[2] == 'S')
    {
        // An uncompressed body is taken from the file as it is; the length in its header is not
        // consulted.
        body.assign(file.begin() + 8, file.begin() + 8 + std::min(limit, file.size() - 8));
        return true;
    }
    if (file[0] != 'C' || file[1] != 'W' || file[2] != 'S')
        return false;
    // The length the header gives, less the header, bounds what is inflated;
    // it is only a claim (eight bytes can claim 4 GB), so the body grows as
    // it inflates and never beyond what the stream holds.
    const std::size_t length =
        file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<std::size_t>(file[7]) << 24);
    // A claimed length of 8 or less gives 0 rather than wrapping to a huge number. The body then
    // stays empty, and SkipMovieHeader rejects it.
    const std::size_t wanted = std::min(limit, length > 8 ? length - 8 : 0);
    body.clear();
    // zlib needs the allocator fields set before inflateInit; zeroed, they select its default
    // allocator.
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = file.data() + 8;
    stream.avail_in = static_cast<uInt>(file.size() - 8);
    constexpr std::size_t step = std::size_t(1) << 16;
    int result = Z_OK;
    while (body.size() < wanted && result == Z_OK)
    {
        // Output pointers are set afresh on each pass, since growing the vector may move its
        // storage. With 100000 bytes wanted, the passes offer 65536 and then 34464 bytes.
        const std::size_t start = body.size();
        body.resize(start + std::min(step, wanted - start));
        stream.next_out = body.data() + start;
        stream.avail_out = static_cast<uInt>(body.size() - start);
        result = inflate(&stream, Z_SYNC_FLUSH);
        // Drops the tail that inflate left unfilled, so that the size counts real bytes only.
        body.resize(body.size() - stream.avail_out);
        // Nothing more came: the stream is spent.
        if (body.size() == start && result == Z_OK)
            result = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    // A stream that ends early still counts as success with the bytes it gave; damaged data does
    // not. Callers check their own bounds against the body's size.
    return result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR;
}

// The offset of the first tag, after the stage rectangle, rate and count.
bool SkipMovieHeader(const std::vector<std::uint8_t>& body, std::size_t& at, MJDrawSize& size,
                     int& frames, int& framesPerSecond)
{
    // The stage rectangle is a 5-bit width n, then four n-bit edges: left, right, top, bottom.
    BitReader bits(body);
    std::uint32_t n = 0;
    if (!bits.Read(5, n))
        return false;
    std::uint32_t edges[4] = {};
    // Each edge is sign-extended by hand: with n = 5 the bits 11110 read as 30, the top bit is
    // set, and filling the bits above gives -2. Five bits hold at most 31, so the shift by n stays
    // within 32 bits.
    for (std::uint32_t& edge : edges)
    {
        if (!bits.Read(static_cast<int>(n), edge))
            return false;
        // Signed twips.
        if (n > 0 && (edge >> (n - 1)) & 1u)
            edge |= ~0u << n;
    }
    at = bits.NextByte();
    if (at + 4 > body.size())
        return false;
    const auto twips = [](std::uint32_t v)
    { return static_cast<int>(static_cast<std::int32_t>(v)); };
    // Twenty twips make a pixel: edges 0 and 11000 give a width of 550.
    size = MJDrawSize((twips(edges[1]) - twips(edges[0])) / 20,
                      (twips(edges[3]) - twips(edges[2])) / 20);
    // The byte before this one is the fraction and is dropped, so 12.5 frames a second read as 12.
    framesPerSecond = body[at + 1]; // 8.8: the whole frames
    frames = body[at + 2] | (body[at + 3] << 8);
    at += 4;
    return true;
}

// The plain timeline actions of a DoAction tag's records.
MJPreviewFrameScript ReadFrameActions(const std::uint8_t* data, std::size_t length)
{
    // Actions are read straight through, following no branches, and a later one overrides an
    // earlier. The bytes 81 02 00 04 00 06 00 go to frame 4, which stops, then play: gotoFrame 4,
    // playing 1.
    MJPreviewFrameScript script;
    std::size_t at = 0;
    while (at < length && data[at] != 0)
    {
        // Codes from 0x80 up carry a 16-bit length and that many bytes; lower codes stand alone.
        const std::uint8_t code = data[at++];
        std::size_t size = 0;
        if (code >= 0x80)
        {
            if (at + 2 > length)
                break;
            size = data[at] | (data[at + 1] << 8);
            at += 2;
            if (at + size > length)
                break;
        }
        if (code == 0x06) // Play
            script.playing = 1;
        else if (code == 0x07) // Stop
            script.playing = 0;
        else if (code == 0x81 && size >= 2) // GotoFrame: goes there and stops
        {
            script.gotoFrame = data[at] | (data[at + 1] << 8);
            script.playing = 0;
        }
        at += size;
    }
    return script;
}
} // namespace

bool MJPreviewReadMovieHeader(const std::string& path, int& frames, int& framesPerSecond,
                              MJDrawSize& size)
{
    std::vector<std::uint8_t> body;
    std::size_t at = 0;
    // 64 bytes are enough: the widest rectangle takes 5 + 4 * 31 bits, or 17 bytes, and the rate
    // and count 4 more.
    return ReadMovieBody(path, 64, body) &&
           SkipMovieHeader(body, at, size, frames, framesPerSecond);
}

bool MJPreviewReadFrameScripts(const std::string& path, std::vector<MJPreviewFrameScript>& frames)
{
    std::vector<std::uint8_t> body;
    std::size_t at = 0;
    MJDrawSize size;
    int count = 0;
    int rate = 0;
    // A preview movie is small; a bound keeps a damaged length from costing much.
    if (!ReadMovieBody(path, std::size_t(1) << 28, body) ||
        !SkipMovieHeader(body, at, size, count, rate))
        return false;
    // The last entry is always the frame being read; each ShowFrame closes it and opens another.
    frames.assign(1, MJPreviewFrameScript());
    while (at + 2 <= body.size())
    {
        // The upper 10 bits are the tag's code and the lower 6 its length: 0x0040 is code 1 with
        // no body. A length of 0x3F means that the real one follows in 32 bits.
        const unsigned header = body[at] | (body[at + 1] << 8);
        at += 2;
        const unsigned code = header >> 6;
        std::size_t length = header & 0x3F;
        if (length == 0x3F)
        {
            if (at + 4 > body.size())
                break;
            length = body[at] | (body[at + 1] << 8) | (body[at + 2] << 16) |
                     (static_cast<std::size_t>(body[at + 3]) << 24);
            at += 4;
        }
        // Compared with the bytes left rather than by adding to at, so that a huge length cannot
        // wrap round.
        if (code == 0 || length > body.size() - at)
            break;
        if (code == 12) // DoAction
        {
            const MJPreviewFrameScript script = ReadFrameActions(body.data() + at, length);
            MJPreviewFrameScript& frame = frames.back();
            // A frame may hold several DoAction tags; a later one changes only what it sets
            // itself.
            if (script.gotoFrame >= 0)
                frame.gotoFrame = script.gotoFrame;
            if (script.playing >= 0)
                frame.playing = script.playing;
        }
        else if (code == 1) // ShowFrame
            frames.emplace_back();
        // Steps over the whole body, so the tags nested in a sprite's definition are not taken for
        // the main timeline's.
        at += length;
    }
    // The entry after the last ShowFrame belongs to no frame.
    if (frames.size() > 1)
        frames.pop_back();
    // A tag list that breaks off early still succeeds, with the frames found up to there.
    return true;
}

namespace
{
// A DoAction tag whose actions trace the text.
void AppendTraceTag(std::vector<std::uint8_t>& out, const std::string& text)
{
    std::vector<std::uint8_t> actions;
    // The push length must fit 16 bits. For frame 12 the text is 16 bytes, push is 18, and the
    // actions come to 23 bytes behind a 6-byte tag header.
    const std::size_t push = 1 + text.size() + 1; // a string value: type 0, bytes, NUL
    actions.push_back(0x96);                      // Push
    actions.push_back(static_cast<std::uint8_t>(push & 0xFF));
    actions.push_back(static_cast<std::uint8_t>(push >> 8));
    actions.push_back(0);
    actions.insert(actions.end(), text.begin(), text.end());
    actions.push_back(0);
    actions.push_back(0x26);                   // Trace
    actions.push_back(0);                      // end
    const unsigned header = (12u << 6) | 0x3F; // DoAction, long length
    out.push_back(static_cast<std::uint8_t>(header & 0xFF));
    out.push_back(static_cast<std::uint8_t>(header >> 8));
    const std::uint32_t length = static_cast<std::uint32_t>(actions.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(length >> shift));
    out.insert(out.end(), actions.begin(), actions.end());
}
} // namespace

bool MJPreviewMarkFrames(const std::string& path, const std::string& markedPath)
{
    std::vector<std::uint8_t> file;
    if (!MJOSFile::ReadWholeFile(path, file) || file.size() < 8)
        return false;
    std::vector<std::uint8_t> body;
    std::size_t at = 0;
    MJDrawSize size;
    int count = 0;
    int rate = 0;
    if (!ReadMovieBody(path, std::size_t(1) << 28, body) ||
        !SkipMovieHeader(body, at, size, count, rate))
        return false;
    // Keeps the version byte of the original header; the signature becomes that of an uncompressed
    // file, and the length is filled in at the end.
    std::vector<std::uint8_t> out(file.begin(), file.begin() + 8);
    out[0] = 'F';
    // The frame count is copied unchanged, since the added tags show no frames of their own.
    out.insert(out.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(at));
    int frame = 0;
    bool frameStart = true;
    while (at + 2 <= body.size())
    {
        const std::size_t tagStart = at;
        const unsigned header = body[at] | (body[at + 1] << 8);
        at += 2;
        const unsigned code = header >> 6;
        std::size_t length = header & 0x3F;
        if (length == 0x3F)
        {
            // Stricter than MJPreviewReadFrameScripts: a broken tag gives up the copy, and the web
            // player's Load then falls back to the unmarked movie.
            if (at + 4 > body.size())
                return false;
            length = body[at] | (body[at + 1] << 8) | (body[at + 2] << 16) |
                     (static_cast<std::size_t>(body[at + 3]) << 24);
            at += 4;
        }
        if (length > body.size() - at)
            return false;
        // The mark goes first in a frame: it runs before the frame's own
        // actions, so that a jump they make is told after it.
        if (frameStart && code != 0 && code != 69) // not End, not FileAttributes
        {
            // A frame with nothing but its ShowFrame is marked too, just before that tag.
            // FileAttributes is passed over because it has to stay the first tag of the file.
            AppendTraceTag(out, std::string(MJPreviewFrameMarker) + std::to_string(frame));
            frameStart = false;
        }
        // Copied from tagStart, so the tag keeps its own header in the short or long form it had.
        out.insert(out.end(), body.begin() + static_cast<std::ptrdiff_t>(tagStart),
                   body.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        if (code == 1) // ShowFrame
        {
            ++frame;
            frameStart = true;
        }
        if (code == 0)
            break;
    }
    // The length field counts the whole file, its 8-byte header included, low byte first: 300 is
    // stored as 2C 01 00 00.
    const std::uint32_t total = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
    return MJOSFile::WriteFileAtomically(markedPath, std::string(out.begin(), out.end()));
}
