// What a timeline keeps in the project file: its frames, its instances and
// its sound track, each in a folder of its own.

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANStructuredFile.h"

#include "editor-core/model/ZANTimeline.h"
#include <algorithm>

namespace
{
// A stored count is trusted only as far as the folders that follow it go:
// nothing is made for an entry that is not there.
void CheckEntryPresent(unsigned int entry, int present)
{
    if (entry >= static_cast<unsigned int>(present))
        throw ZANStructuredFile::ReadFailedException();
}
} // namespace

void ZANTimeline::WriteTimeline(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    WriteFrames(file);
    WriteInstances(file);
    WriteSoundTrack(file);
}

void ZANTimeline::ReadTimeline(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    DropFrames();
    DropInstances();
    m_frameSelection.ClearSelection();
    m_instanceSelection.UnselectAll();
    m_effectSelection.UnselectAll();
    ReadFrames(file);
    ReadInstances(file);
    ReadSoundTrack(file);
}

void ZANTimeline::WriteFrames(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteUInt(static_cast<unsigned int>(m_frames.size()));
    for (const auto& frame : m_frames)
        frame->WriteFrame(file);
}

void ZANTimeline::ReadFrames(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    unsigned int count = 0;
    file->ReadUInt(count, 0);
    const int present = file->GetUnnamedFoldersLeft();
    m_frames.reserve(m_frames.size() + std::min(count, static_cast<unsigned int>(present)));
    for (unsigned int entry = 0; entry < count; ++entry)
    {
        CheckEntryPresent(entry, present);
        MJAutoInterface2<ZANFrame> frame(new ZANFrame);
        m_frames.push_back(frame);
        frame->SetFrameIndex(static_cast<int>(entry));
        frame->SetTimeline(this);
        frame->ReadFrame(file);
    }
}

void ZANTimeline::WriteInstances(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(GetTotalObjectInstances());
    for (const auto& instance : m_instances)
        instance->WriteObjectInstance(file);
}

void ZANTimeline::ReadInstances(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    int count = 0;
    file->ReadInt(count, 0);
    const int present = file->GetUnnamedFoldersLeft();
    m_instances.reserve(m_instances.size() +
                        static_cast<std::size_t>(std::clamp(count, 0, present)));
    for (int entry = 0; entry < count; ++entry)
    {
        CheckEntryPresent(static_cast<unsigned int>(entry), present);
        // Inserted first, read after: what the timeline trims from an
        // inserted instance is trimmed from an empty one.
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        InsertObjectInstance(instance, entry, nullptr);
        instance->ReadObjectInstance(file);
    }
}
