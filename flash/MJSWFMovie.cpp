#include "flash/MJSWFMovie.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFOutputFile.h"

namespace MJFlash
{

MJSWFMovie::MJSWFMovie(const char* file_name, int width, int height, int frame_rate,
                       const MJSWFColour& background)
    : m_file_name(file_name), m_width(width), m_height(height), m_frame_rate(frame_rate),
      m_background(background)
{
}

MJSWFMovie::~MJSWFMovie() = default;

MJSWFSequence* MJSWFMovie::AddScene()
{
    m_scenes.push_back(std::make_unique<MJSWFSequence>());
    return m_scenes.back().get();
}

MJSWFSequence* MJSWFMovie::GetScene(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_scenes.size())
        return nullptr;
    return m_scenes[static_cast<size_t>(index)].get();
}

int MJSWFMovie::TotalFrames() const
{
    long long total = 0;
    for (const auto& scene : m_scenes)
        total += scene->TotalFrames();
    return total > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(total);
}

void MJSWFMovie::PatchStreamingTag(MJFTag& tag) {}

bool MJSWFMovie::Fail(const MJString& message)
{
    m_error = message;
    return false;
}

bool MJSWFMovie::WriteMovie(std::vector<uint8_t>& bytes)
{
    return WriteMovieTo(nullptr, &bytes);
}

bool MJSWFMovie::WriteMovieTo(MJSWFFileWriter* sink, std::vector<uint8_t>* bytes)
{
    // The file is opened when the first bytes go out, so that a movie that
    // cannot be written reports that before anything about the file.
    bool opened = false;
    const auto open = [&](MJString& error)
    {
        opened = opened || sink->Open(m_file_name, error);
        return opened;
    };
    // Written to a file, the output goes out a frame at a time whenever this
    // much has gathered, so that the movie is never held whole.
    constexpr size_t kFlushSize = 1 << 20;
    m_error.Empty();
    // Placements with names and colour transformations need version 3.
    if (m_version < 3 || m_version > 255)
        return Fail("The movie's version must lie between 3 and 255.");
    // The frame size is a twips rectangle of 31-bit fields.
    if (m_width < 0 || m_height < 0 || m_width > 0x3FFFFFFF / 20 || m_height > 0x3FFFFFFF / 20)
        return Fail("The movie's width or height is out of range.");
    if (m_frame_rate < 0 || m_frame_rate > 255)
        return Fail("The movie's frame rate must lie between 0 and 255.");
    const int total_frames = TotalFrames();
    if (total_frames > 0xFFFF)
        return Fail("The movie has more than 65535 frames.");

    MJSWFFile file(m_version);
    file.SetFrameRate(m_frame_rate);
    file.SetMovie(this);
    MJSWFBitWriter& out = file.GetOutput();
    uint64_t flushed = 0; // bytes already handed to the sink
    // A movie is mostly written again after a change: room for what the last
    // write needed spares growing the output step by step.
    out.GetBytes().reserve(sink != nullptr ? 2 * kFlushSize : m_last_size);
    out.WriteBytes("FWS", 3);
    out.WriteUI8(static_cast<uint32_t>(m_version));
    out.WriteUI32(0); // the length, known at the end
    out.WriteRect(0, m_width * 20, 0, m_height * 20);
    out.WriteUI16(static_cast<uint32_t>(m_frame_rate) << 8);
    out.WriteUI16(static_cast<uint32_t>(total_frames));
    if (m_version >= 8)
    {
        // Version 8 on expects it first; no flag set: no metadata, the older
        // action format, local files only.
        MJFTag::WriteHeader(out, MJFTag::kFileAttributes, 4, false);
        out.WriteUI32(0);
    }
    MJFTag::WriteHeader(out, MJFTag::kSetBackgroundColor, 3, false);
    out.WriteRGB(m_background);

    for (const auto& scene : m_scenes)
    {
        for (const auto& frame : scene->GetFrameList())
        {
            std::vector<MJSWFEntity*> dependencies;
            frame->CollectDependencies(dependencies);
            for (MJSWFEntity* entity : dependencies)
                if (!file.Define(entity))
                    return Fail(file.GetError());
            for (const MJFTag& tag : file.TakeMainTimelineTags())
                tag.WriteTo(out);
            if (!frame->WriteTags(file, out, true))
                return Fail(file.GetError());
            if (sink != nullptr && out.GetSize() >= kFlushSize)
            {
                if (flushed + out.GetSize() > 0xFFFFFFFFu)
                    return Fail("The movie is larger than 4 GB.");
                MJString error;
                if (!open(error) || !sink->Write(out.GetBytes().data(), out.GetSize(), error))
                    return Fail(error);
                flushed += out.GetSize();
                out.Truncate(0);
            }
        }
    }
    MJFTag::WriteHeader(out, MJFTag::kEnd, 0, false);
    if (file.HasFailed())
        return Fail(file.GetError());
    const uint64_t total = flushed + out.GetSize();
    if (total > 0xFFFFFFFFu)
        return Fail("The movie is larger than 4 GB.");
    if (sink == nullptr)
    {
        out.PatchUI32(4, static_cast<uint32_t>(total));
        m_last_size = static_cast<size_t>(total);
        *bytes = std::move(out.GetBytes());
        return true;
    }
    MJString error;
    if (flushed == 0)
        out.PatchUI32(4, static_cast<uint32_t>(total));
    if (!open(error) || !sink->Write(out.GetBytes().data(), out.GetSize(), error))
        return Fail(error);
    if (flushed != 0)
    {
        const uint8_t length[4] = {static_cast<uint8_t>(total), static_cast<uint8_t>(total >> 8),
                                   static_cast<uint8_t>(total >> 16),
                                   static_cast<uint8_t>(total >> 24)};
        if (!sink->WriteAt(4, length, 4, error))
            return Fail(error);
    }
    return true;
}

bool MJSWFMovie::WriteMovieFile()
{
    MJSWFFileWriter file;
    file.SetDurable(m_durable);
    if (!WriteMovieTo(&file, nullptr))
        return false;
    MJString error;
    if (!file.Commit(error))
        return Fail(error);
    return true;
}

} // namespace MJFlash
