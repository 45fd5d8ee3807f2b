/*
 * Decides what a drag over an Organiser node may do, and carries out the drop. The constructors
 * reduce a node to a movie, timeline or action list, mostly with an insertion index. CanDrop
 * answers during the drag from the kind of data and that target; Drop makes the same checks again,
 * runs the matching ZANClipboardCommandHandler operation, then shows the result in the tree. The
 * two calls share g_dragButtons, which CanDrop fills and Drop uses and clears.
 */
#include "edition/HLXTreeDropHandler.h"

#include "edition/HLXMainFrame.h"
#include "edition/HLXTreeControl.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/gui/MJDropTarget.h"

namespace
{
using Clip = ZANOleDataSource;
// Separates the mouse buttons from the Shift and Control bits that share the same key state.
constexpr unsigned ms_buttons = MJDropKeys::LButton | MJDropKeys::RButton | MJDropKeys::MButton;

// The buttons of the drag under way, as its last drag-over saw them: the
// window layer's drop no longer holds the button that was let go.
unsigned g_dragButtons = 0;

// Gives null when there is no application, no main frame or a frame of another class. Drop then
// still changes the documents and only leaves out the steps on the tree.
HLXTreeControl* OrganiserTree()
{
    ZANEditorApp* app = ZANGetEditorApp();
    MJAutoInterface2<IZANMainFrame> frame = app != nullptr ? app->GetMainFrame() : nullptr;
    auto* edition = dynamic_cast<HLXMainFrame*>(frame.Get());
    return edition != nullptr ? edition->GetOrganiserTree() : nullptr;
}

// The first item replaces the selection, the others are added.
template <typename Selection, typename Vector>
void SelectAll(Selection& selection, const Vector& items)
{
    bool first = true;
    for (const auto& item : items)
    {
        // A null entry does not use up the first place: for null, A, B it is A that replaces the
        // selection and B that is added. With nothing to select, the old selection stays.
        if (!item)
            continue;
        selection.SetSelection(item.Get(), !first, false);
        first = false;
    }
}
} // namespace

HLXTreeDropHandler::HLXTreeDropHandler(ZANFile* file) : m_kind(TargetFile), m_file(file) {}

// A scene is a target in two ways: a position among the movie's scenes for dropped scenes, and the
// end of its timeline for instances. Dropping after scene 2 gives scene index 3, and a timeline of
// five instances gives instance index 5.
HLXTreeDropHandler::HLXTreeDropHandler(MJAutoInterface2<ZANScene> scene, bool after)
    : m_kind(TargetScene)
{
    if (!scene)
        return;
    m_file = scene->GetFile();
    if (m_file != nullptr)
        m_sceneIndex = m_file->FindSceneIndex(scene.Get()) + (after ? 1 : 0);
    m_timeline = scene->GetTimeline();
    if (m_timeline != nullptr)
        m_instanceIndex = m_timeline->GetTotalObjectInstances();
}

// Both the movie and the timeline are kept. Definitions go to the timeline if there is one and to
// the movie otherwise, while instances need the timeline.
HLXTreeDropHandler::HLXTreeDropHandler(MJAutoInterface2<ZANObject> object) : m_kind(TargetObject)
{
    m_sceneIndex = -1;
    if (!object)
        return;
    m_file = &object->GetFile();
    m_timeline = object->GetObjectTimeline();
    m_instanceIndex = m_timeline != nullptr ? m_timeline->GetTotalObjectInstances() : -1;
}

HLXTreeDropHandler::HLXTreeDropHandler(ZANTimeline* timeline, int index)
    : m_kind(TargetTimeline), m_timeline(timeline)
{
    // An index of -1 means the end, so with four instances it becomes 4. Other values are taken as
    // given, and without a timeline -1 stays.
    m_instanceIndex =
        index == -1 && timeline != nullptr ? timeline->GetTotalObjectInstances() : index;
}

HLXTreeDropHandler::HLXTreeDropHandler(MJAutoInterface2<ZANObjectInstance> instance, bool before)
    : m_kind(TargetInstance)
{
    m_sceneIndex = -1;
    m_timeline = instance ? instance->GetTimeline() : nullptr;
    // The flag here is "before", the reverse of the scene and action constructors: for instance 3,
    // true gives 3 and false gives 4.
    if (m_timeline != nullptr)
        m_instanceIndex = m_timeline->FindObjectInstance(instance.Get()) + (before ? 0 : 1);
}

HLXTreeDropHandler::HLXTreeDropHandler(MJAutoInterface2<ZANAction> action, bool after)
    : m_kind(TargetAction)
{
    m_sceneIndex = -1;
    m_actionList = action ? action->GetActionList() : nullptr;
    // For the first action, index 0, the new ones go in at 0, or at 1 with "after" set.
    if (m_actionList != nullptr)
        m_actionIndex = m_actionList->FindAction(action.Get()) + (after ? 1 : 0);
}

HLXTreeDropHandler::HLXTreeDropHandler(ZANActionList* actionList, int index)
    : m_kind(TargetActionList), m_actionList(actionList)
{
    m_sceneIndex = -1;
    // As with timelines, -1 means behind the last action of the list.
    m_actionIndex = index == -1 && actionList != nullptr ? actionList->GetTotalActions() : index;
}

void HLXTreeDropHandler::SetDropPoint(const MJGeometry::MJPoint2D& point)
{
    // Until this is called, Drop passes null instead of a point to the commands that place
    // instances.
    m_hasDropPoint = true;
    m_dropPoint = point;
}

unsigned HLXTreeDropHandler::ChooseDropEffect(bool sameOwner, unsigned keyState, bool ask)
{
    // The menu opens only for a right-button drag and only when asked. CanDrop passes false, so no
    // menu appears while the mouse is still moving; Cancel or dismissing it gives None.
    if (ask && (keyState & MJDropKeys::RButton) != 0)
    {
        switch (HLXTreeControl::ShowDropMenu(true, true, false))
        {
        case HLXTreeControl::DropMenuMove:
            return MJDropEffect::Move;
        case HLXTreeControl::DropMenuCopy:
            return MJDropEffect::Copy;
        default:
            return MJDropEffect::None;
        }
    }
    const bool modifier = (keyState & (MJDropKeys::Shift | MJDropKeys::Control)) != 0;
    // Within one owner a plain drag moves, and Shift or Control makes it copy. Between owners it
    // is the other way round: false == false gives Copy, and a modifier gives Move.
    return sameOwner == modifier ? MJDropEffect::Copy : MJDropEffect::Move;
}

unsigned HLXTreeDropHandler::CanDrop(const MJDataObject& data, unsigned keyState) const
{
    // Stored before any check, so that the buttons are known to Drop even if this target refuses
    // the data.
    g_dragButtons = keyState & ms_buttons;
    Clip::DataLock lock(&data);
    const Clip* source = lock.GetDataSource();
    if (source == nullptr)
        return MJDropEffect::None;
    switch (source->GetSelectionType())
    {
    case Clip::SelectionScenes:
        if (m_file == nullptr || source->GetTotalSelectedScenes() == 0)
            return MJDropEffect::None;
        // The first scene stands for the whole selection when deciding whether the drag stays
        // within one movie. Instances and actions are judged by their first item too.
        return ChooseDropEffect(source->GetSelectedScene(0)->GetFile() == m_file, keyState, false);
    case Clip::SelectionObjects:
        // The timeline is asked first, so a definition dragged onto a sprite is placed in it as an
        // instance rather than copied to the movie.
        if (m_timeline != nullptr)
            return MJDropEffect::Link;
        // A scene target has a movie as well, but it takes definitions only through its timeline.
        return m_file != nullptr && m_kind != TargetScene ? MJDropEffect::Copy : MJDropEffect::None;
    case Clip::SelectionInstances:
        if (m_timeline == nullptr || source->GetTotalSelectedInstances() == 0)
            return MJDropEffect::None;
        return ChooseDropEffect(source->GetSelectedInstance(0)->GetTimeline() == m_timeline,
                                keyState, false);
    case Clip::SelectionActions:
        if (m_actionList == nullptr || source->GetTotalSelectedActions() == 0)
            return MJDropEffect::None;
        return ChooseDropEffect(source->GetSelectedAction(0)->GetActionList() == m_actionList,
                                keyState, false);
    default:
        return MJDropEffect::None;
    }
}

unsigned HLXTreeDropHandler::Drop(const MJDataObject& data, unsigned keyState)
{
    // Only a key state without any button is completed from the drag. Without this, a right-button
    // drop would look like a plain one and its menu would not open.
    if ((keyState & ms_buttons) == 0)
        keyState |= g_dragButtons;
    // Cleared before the early returns below, so that a later drop cannot inherit the buttons of
    // this drag.
    g_dragButtons = 0;
    Clip::DataLock lock(&data);
    Clip* source = lock.GetDataSource();
    if (source == nullptr)
        return MJDropEffect::None;
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    const bool copyDefinitions = options->GetAlwaysCopyObjects();
    // An option value of 10 gives an offset of 200, and with the option off it is 0. Only
    // instances dropped within their own timeline use it.
    const int offset = options->GetOffsetInstances() ? options->GetInstancePixelOffset() * 20 : 0;
    HLXTreeControl* tree = OrganiserTree();

    switch (source->GetSelectionType())
    {
    case Clip::SelectionScenes:
    {
        if (m_file == nullptr || source->GetTotalSelectedScenes() == 0)
            return MJDropEffect::None;
        const unsigned effect =
            ChooseDropEffect(source->GetSelectedScene(0)->GetFile() == m_file, keyState, true);
        // Leaving here, after Cancel for example, happens before any document has been changed.
        if (effect == MJDropEffect::None)
            return effect;
        // The vector is handed to the command and read again afterwards: what it then holds is
        // selected, and its first scene is shown.
        Clip::SceneVector scenes = source->GetSelectedScenesVector();
        ZANClipboardCommandHandler::DoSceneMoveCopy(scenes, m_file, m_sceneIndex,
                                                    effect == MJDropEffect::Copy, copyDefinitions);
        // With no scene left there is nothing to select, and front() below would be undefined on
        // an empty vector.
        if (scenes.empty())
            return effect;
        // The movie's selection is set before the tree is synchronised, because SyncSceneSelection
        // selects nodes from what the documents have selected. The other cases that synchronise
        // keep this order.
        SelectAll(m_file->GetSceneSelection(), scenes);
        if (tree != nullptr)
        {
            tree->ShowTimeline(scenes.front()->GetTimeline());
            tree->SyncSceneSelection();
        }
        return effect;
    }
    case Clip::SelectionObjects:
    {
        Clip::ObjectVector objects = source->GetSelectedObjectsVector();
        if (objects.empty())
            return MJDropEffect::None;
        if (m_timeline != nullptr)
        {
            // Collects the new instances, since it is these and not the dropped definitions that
            // get selected in the timeline.
            Clip::InstanceVector made;
            ZANClipboardCommandHandler::DoAddObjectInstances(
                objects, m_timeline, m_instanceIndex, made,
                m_hasDropPoint ? &m_dropPoint : nullptr);
            SelectAll(m_timeline->GetObjectInstanceSelection(), made);
            if (tree != nullptr)
            {
                tree->ShowTimeline(m_timeline);
                tree->SyncInstanceSelection();
            }
            return MJDropEffect::Link;
        }
        // Reached only without a timeline; a scene is refused here just as in CanDrop.
        if (m_file == nullptr || m_kind == TargetScene)
            return MJDropEffect::None;
        ZANClipboardCommandHandler::DoObjectCopy(objects, m_file, copyDefinitions);
        SelectAll(m_file->GetObjectSelection(), objects);
        if (tree != nullptr)
        {
            tree->ShowDefinitions(m_file);
            tree->SyncObjectSelection();
        }
        return MJDropEffect::Copy;
    }
    case Clip::SelectionInstances:
    {
        if (m_timeline == nullptr || source->GetTotalSelectedInstances() == 0)
            return MJDropEffect::None;
        // Taken before the command runs, as a move can change which timeline the instances belong
        // to. It decides both the effect and whether the offset applies.
        const bool sameTimeline = source->GetSelectedInstance(0)->GetTimeline() == m_timeline;
        const unsigned effect = ChooseDropEffect(sameTimeline, keyState, true);
        if (effect == MJDropEffect::None)
            return effect;
        Clip::InstanceVector instances = source->GetSelectedInstancesVector();
        ZANClipboardCommandHandler::DoInstanceMoveCopy(
            instances, m_timeline, m_instanceIndex, effect == MJDropEffect::Copy, copyDefinitions,
            sameTimeline ? offset : 0, m_hasDropPoint ? &m_dropPoint : nullptr);
        SelectAll(m_timeline->GetObjectInstanceSelection(), instances);
        if (tree != nullptr)
        {
            tree->ShowTimeline(m_timeline);
            tree->SyncInstanceSelection();
        }
        return effect;
    }
    case Clip::SelectionActions:
    {
        if (m_actionList == nullptr || source->GetTotalSelectedActions() == 0)
            return MJDropEffect::None;
        const unsigned effect = ChooseDropEffect(
            source->GetSelectedAction(0)->GetActionList() == m_actionList, keyState, true);
        if (effect == MJDropEffect::None)
            return effect;
        Clip::ActionVector actions = source->GetSelectedActionsVector();
        ZANClipboardCommandHandler::DoActionMoveCopy(actions, m_actionList, m_actionIndex,
                                                     effect == MJDropEffect::Copy);
        // No selection is set here, unlike in the other cases; ShowAction makes the list's owner
        // current and shows the first action. An empty result leaves the tree alone.
        if (tree != nullptr && !actions.empty())
            tree->ShowAction(actions.front());
        return effect;
    }
    default:
        return MJDropEffect::None;
    }
}
