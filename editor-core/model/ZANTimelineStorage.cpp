// What a timeline keeps in the project file: its frames, its instances and
// its sound track, each in a folder of its own.

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANStructuredFile.h"

#include "editor-core/model/ZANTimeline.h"
#include <algorithm>
#include <string>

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
    // A stored count is trusted only as far as the records that follow it
    // go: nothing is made for a frame that is not there. A damaged frame
    // keeps its place, so that the frames after it keep their numbers.
    try
    {
        ZANStructuredFolder folder(*file, 0);
        unsigned int count = 0;
        file->ReadUInt(count, 0);
        const unsigned int present =
            std::min(count, static_cast<unsigned int>(file->GetUnnamedFoldersLeft()));
        m_frames.reserve(m_frames.size() + present);
        for (unsigned int entry = 0; entry < present; ++entry)
        {
            MJAutoInterface2<ZANFrame> frame(new ZANFrame);
            m_frames.push_back(frame);
            frame->SetFrameIndex(static_cast<int>(entry));
            frame->SetTimeline(this);
            try
            {
                frame->ReadFrame(file);
            }
            catch (...)
            {
                file->ReportDamage("frame " + std::to_string(static_cast<int>(entry) + 1) +
                                   " was damaged; what could be read of it was kept");
            }
        }
        if (count > present)
            throw ZANStructuredFile::ReadFailedException();
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        if (GetTotalFrames() > 0)
        {
            file->ReportDamage("the frames were damaged; the " + std::to_string(GetTotalFrames()) +
                               " that could be read were kept");
            return;
        }
        // The instances read next need a frame to stand on, as a new
        // timeline has.
        MJAutoInterface2<ZANFrame> frame(new ZANFrame);
        m_frames.push_back(frame);
        frame->SetFrameIndex(0);
        frame->SetTimeline(this);
        file->ReportDamage("the damaged frames were left out; one empty frame takes their place");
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
    try
    {
        ZANStructuredFolder folder(*file, 0);
        int count = 0;
        file->ReadInt(count, 0);
        const int present = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
        m_instances.reserve(m_instances.size() + static_cast<std::size_t>(present));
        // Each instance is read on its own: a damaged one is left out, and
        // the next is read from its own record.
        for (int entry = 0; entry < present; ++entry)
        {
            // Inserted first, read after: what the timeline trims from an
            // inserted instance is trimmed from an empty one.
            MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
            const int index = GetTotalObjectInstances();
            InsertObjectInstance(instance, index, nullptr);
            try
            {
                instance->ReadObjectInstance(file);
            }
            catch (...)
            {
                MJString name = instance->GetInstanceName();
                RemoveObjectInstance(index, nullptr);
                instance->CleanUp();
                file->ReportDamage("the damaged " + ZANNameRecord("instance", name, entry + 1) +
                                   " was left out");
            }
        }
        if (count > present)
            throw ZANStructuredFile::ReadFailedException();
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        file->ReportDamage(GetTotalObjectInstances() == 0
                               ? std::string("the damaged instances were left out")
                               : "the instances were damaged; the " +
                                     std::to_string(GetTotalObjectInstances()) +
                                     " that could be read were kept");
    }
}
