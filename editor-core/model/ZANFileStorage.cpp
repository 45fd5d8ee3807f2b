// Saving a project to its file and loading it back.
//
// The file has three numbered folders at its root: 1 the movie properties,
// the publish options and the path the project was saved under; 2 the object
// definitions (a table of their types, then their data); 3 the scenes.
// Loading reads the three in turn, each on its own: a damaged part is
// reported and replaced, and the next part is still read.

#include "basic/MJReport.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANResourceIterator.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr unsigned long kPropertiesFolder = 1;
constexpr unsigned long kObjectsFolder = 2;
constexpr unsigned long kScenesFolder = 3;

void ReportLoadError(MJReport* report, const char* text)
{
    if (report != nullptr)
        report->ReportError("%s", text);
}

const MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* ObjectRegistry()
{
    IZANEditorHost* app = ZANGetEditorHost();
    return app != nullptr ? &app->GetObjectManager() : nullptr;
}

// The version a saved file is stamped with: the running editor's.
unsigned long WritingVersion()
{
    if (IZANEditorHost* app = ZANGetEditorHost())
        if (const std::optional<std::uint32_t> version = app->GetMainFrameAppVersion())
            return *version;
    return ZANStructuredFile::ms_basic_editor_version;
}
} // namespace

bool ZANFile::Save(const char* path, MJReport* report, MJOSFileFailure* failure)
{
    const MJString target(path);
    ZANStructuredFile file(this);
    if (!file.OpenWrite(target, report, WritingVersion()))
    {
        if (failure != nullptr)
            *failure = file.GetFailure();
        return false;
    }

    {
        ZANStructuredFolder folder(file, kPropertiesFolder);
        m_movieProperties.WriteProperties(&file);
        m_publishOptions.Write(&file);
        file.WriteString(target);
    }
    WriteObjects(&file);
    WriteScenes(&file);
    // Puts the new file in the target's place, or throws with the target as
    // it was. Only then does the document take the name and count as saved:
    // a save that failed leaves it under its old name, still to be saved.
    file.Close();

    SetFilename(target);
    m_undoList->SetSaved();
    return true;
}

bool ZANFile::Load(const char* path, MJReport* report, MJOSFileFailure* failure)
{
    const MJString source(path);
    ZANStructuredFile file(this);
    if (!file.OpenRead(source, report))
    {
        if (failure != nullptr)
            *failure = file.GetFailure();
        return false;
    }

    SetFilename(source);
    {
        MJEditor::MJUpdateHintList hints;
        MJAutoPtr2<MJEditor::MJUpdateHint> hint(
            new ZANFileLoadingUpdateHint(this, ZANFileLoadingUpdateHint::LoadingStarted));
        hints.AddHint(hint);
        SendHintsToObservers(hints);
    }
    DropContents();
    m_objectSelection.UnselectAll();

    // The path the project was saved under; what a file lacks keeps what the
    // document had.
    MJString saved_path;
    try
    {
        ZANStructuredFolder folder(file, kPropertiesFolder);
        try
        {
            m_movieProperties.ReadProperties(&file);
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
            ReportLoadError(report, "Major properties error");
        }
        try
        {
            m_publishOptions.Read(&file);
        }
        catch (const ZANStructuredFile::ReadFailedException&)
        {
            ReportLoadError(report, "Major publish options error");
        }
        file.ReadString(saved_path, MJString());
    }
    catch (...)
    {
        ReportLoadError(report, "Major publish options error");
    }

    try
    {
        ReadObjects(&file);
    }
    catch (...)
    {
        ReportLoadError(report, "Major object error");
    }

    bool scenes_read = true;
    try
    {
        ReadScenes(&file);
    }
    catch (...)
    {
        ReportLoadError(report, "Major scene error");
        scenes_read = false;
    }
    // A project always has a scene to show and to publish.
    if (m_scenes.empty())
    {
        if (scenes_read)
            ReportLoadError(report, "The project has no scene; an empty 'Scene 1' was added");
        MJAutoInterface2<ZANScene> scene(new ZANScene(this));
        scene->SetSceneName("Scene 1", nullptr);
        m_scenes.push_back(std::move(scene));
    }

    file.Close();
    m_undoList->ClearUndoList();
    m_newFile = false;
    ZANResourceFileMoveRemapper(this).Remap(saved_path, source);

    MJEditor::MJUpdateHintList hints;
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANFileLoadingUpdateHint(this, ZANFileLoadingUpdateHint::LoadingFinished));
    hints.AddHint(hint);
    SendHintsToObservers(hints);
    return true;
}

void ZANFile::WriteObjects(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, kObjectsFolder);
    file->WriteInt(GetTotalObjects());
    {
        ZANStructuredFolder types(*file, 0);
        for (const auto& object : m_objects)
        {
            ZANStructuredFolder entry(*file, 0);
            const ZANObjectInfo& info = object->GetObjectFactory();
            file->WriteGUID(info.GetGUID());
            file->WriteString(info.GetName());
        }
    }
    ZANStructuredFolder data(*file, 0);
    for (const auto& object : m_objects)
    {
        ZANStructuredFolder entry(*file, 0);
        object->WriteObject(file);
    }
}

void ZANFile::ReadObjects(ZANStructuredFile* file)
{
    // The definitions' actions (a sprite's frames, a button's states, their
    // events) may name any scene: every scene the file holds is made, empty,
    // before they are read. Damage there is met again, and reported, when
    // the scenes are read.
    try
    {
        ZANStructuredFolder scenes(*file, kScenesFolder);
        int count = 0;
        file->ReadInt(count, 0);
        const int made = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
        for (int index = GetTotalScenes(); index < made; ++index)
            m_scenes.push_back(MJAutoInterface2<ZANScene>(new ZANScene(this)));
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
    }
    const MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* registry = ObjectRegistry();
    ZANStructuredFolder folder(*file, kObjectsFolder);
    int count = 0;
    file->ReadInt(count, 0);
    // Every definition needs its entry in the table: nothing is made for a
    // count beyond the entries there.
    int listed = 0;
    // The definitions made in place of ones whose type cannot be made.
    std::vector<bool> stand_ins;
    {
        ZANStructuredFolder types(*file, 0);
        listed = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
        // Each unknown type is reported once per load.
        std::vector<MJOSGUID> reported;
        stand_ins.assign(static_cast<std::size_t>(listed), false);
        for (int index = 0; index < listed; ++index)
        {
            MJOSGUID guid;
            MJString name;
            bool read = false;
            try
            {
                ZANStructuredFolder entry(*file, 0);
                read = file->ReadGUID(guid, MJOSGUID()) && file->ReadString(name, MJString());
            }
            catch (const ZANStructuredFile::ReadFailedException&)
            {
                file->ReportDamage("the type of definition " + std::to_string(index + 1) +
                                   " was damaged; a stand-in takes its place");
            }
            if (!read)
            {
                InsertDummyObject(index);
                stand_ins[static_cast<std::size_t>(index)] = true;
                continue;
            }
            const ZANObjectInfo* info = registry != nullptr ? registry->FindRecord(guid) : nullptr;
            MJAutoInterface2<ZANObject> object;
            if (info != nullptr)
                object = MJAutoInterface2<ZANObject>(info->GetCreateFunction()());
            if (object)
            {
                InsertObject(object, index, nullptr);
                continue;
            }
            if (info == nullptr &&
                std::find(reported.begin(), reported.end(), guid) == reported.end())
            {
                reported.push_back(guid);
                if (MJReport* report = file->GetReport())
                    report->ReportError("File contains unregisted object type '%s'",
                                        static_cast<const char*>(name));
            }
            InsertDummyObject(index);
            stand_ins[static_cast<std::size_t>(index)] = true;
        }
    }
    ZANStructuredFolder data(*file, 0);
    // Each definition reads its own record: damage in one keeps what was
    // read of it, and the next reads from its own record.
    for (int index = 0; index < listed; ++index)
    {
        ZANObject* object = m_objects[static_cast<std::size_t>(index)].Get();
        ZANStructuredReadPlace place(
            *file, [object, index]
            { return ZANNameRecord("definition", object->GetObjectName(), index + 1); });
        try
        {
            ZANStructuredFolder entry(*file, 0);
            if (!stand_ins[static_cast<std::size_t>(index)])
            {
                object->ReadObject(file);
                continue;
            }
            // A stand-in takes only the name every definition's record starts
            // with: the rest is another type's, and read as its own type's it
            // could make anything, a definition holding itself among them.
            MJString name;
            try
            {
                ZANStructuredFolder common(*file, 0);
                file->ReadString(name, MJString("Read Error"));
            }
            catch (const ZANStructuredFile::ReadFailedException&)
            {
                name = "Read Error";
            }
            object->SetObjectName(name, nullptr);
        }
        catch (...)
        {
            file->ReportDamage("the definition's record was damaged; what could be read of it "
                               "was kept");
        }
    }
    if (count > listed)
        file->ReportDamage("the count of definitions was damaged; the " + std::to_string(listed) +
                           " there were read");
}

void ZANFile::InsertDummyObject(int index)
{
    // The substitute keeps the later definitions at their indexes, so that
    // the instances' references to them stay right. With no type to make one
    // from, the objects cannot be read at all.
    const MJRegisteredObjectManager<ZANObject, ZANObjectInfo>* registry = ObjectRegistry();
    if (registry == nullptr || registry->empty())
        throw ZANStructuredFile::ReadFailedException();
    MJAutoInterface2<ZANObject> object = registry->CreateObject(0);
    if (!object)
        throw ZANStructuredFile::ReadFailedException();
    InsertObject(object, index, nullptr);
}

void ZANFile::WriteScenes(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, kScenesFolder);
    file->WriteInt(GetTotalScenes());
    for (const auto& scene : m_scenes)
        scene->WriteScene(file);
}

void ZANFile::ReadScenes(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, kScenesFolder);
    int count = 0;
    file->ReadInt(count, 0);
    // Every scene exists before any is read (actions may name a later one);
    // reading the definitions made them already. Only the scenes the file
    // holds are made.
    const int made = std::clamp(count, 0, file->GetUnnamedFoldersLeft());
    for (int index = GetTotalScenes(); index < made; ++index)
        m_scenes.push_back(MJAutoInterface2<ZANScene>(new ZANScene(this)));
    // Each scene reads its own record: damage in one keeps what was read of
    // it, and the next reads from its own record.
    for (int index = 0; index < made; ++index)
    {
        ZANScene* scene = m_scenes[static_cast<std::size_t>(index)].Get();
        ZANStructuredReadPlace place(
            *file,
            [scene, index] { return ZANNameRecord("scene", scene->GetSceneName(), index + 1); });
        try
        {
            scene->ReadScene(file);
        }
        catch (...)
        {
            file->ReportDamage("the scene's record was damaged; what could be read of it was "
                               "kept");
        }
    }
    if (count > made)
        file->ReportDamage("the count of scenes was damaged; the " + std::to_string(made) +
                           " there were read");
}
