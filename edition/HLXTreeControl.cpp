#include "edition/HLXTreeControl.h"

#include <algorithm>

#include "basic-objects/objects/ZANButtonObject.h"
#include "basic-objects/objects/ZANSpriteObject.h"
#include "edition/HLXBasicView.h"
#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXTreeDefinitionItems.h"
#include "edition/HLXTreeInstanceItems.h"
#include "edition/HLXTreeItems.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicMDIChild.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-basic/shell/ZANObjectView.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFileLoadingUpdateHint.h"
#include "editor-core/model/ZANFileUpdateHint.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANSceneTimeline.h"
#include "editor-core/model/ZANSceneUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIMDIClientWnd.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr int ms_tile = 16;
constexpr MJColour ms_mask_colour = MJRGB(255, 0, 255);

// The shape and sprite object types, whose events have pictures of their own.
const MJOSGUID ms_shape_type_GUID = {
    0x32CC7A78, 0xC8C7, 0x42B4, {0x97, 0xB1, 0x7B, 0x5E, 0x0B, 0x3B, 0xC9, 0x7D}};
const MJOSGUID ms_sprite_type_GUID = {
    0xA86A7577, 0xBFD7, 0x4872, {0xBC, 0x0F, 0x13, 0x4B, 0xDF, 0xEB, 0x41, 0x0E}};

void Box(MJBitmap& strip, int tile, int left, int top, int right, int bottom, MJColour edge,
         MJColour fill)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            const bool border = x == left || x == right || y == top || y == bottom;
            strip.SetPixel(tile * ms_tile + x, y, border ? edge : fill);
        }
}

// The fourteen node pictures: movie (closed, open), scene (closed, open),
// "Definitions", frame, button state, a spare, "Galleries" (closed, open),
// gallery (closed, open) and two spares. Magenta is transparent.
MJBitmap NodePictures()
{
    MJBitmap strip(ms_tile * HLXTreeControl::ms_fixed_images, ms_tile);
    strip.Fill(ms_mask_colour);
    const MJColour dark = MJRGB(0, 0, 0);
    // Movie: a strip of film.
    for (int tile : {0, 1})
    {
        Box(strip, tile, 1, 3, 14, 12, dark, tile == 0 ? MJRGB(64, 64, 160) : MJRGB(96, 96, 224));
        for (int x = 3; x < 14; x += 3)
        {
            strip.SetPixel(tile * ms_tile + x, 4, MJRGB(255, 255, 255));
            strip.SetPixel(tile * ms_tile + x, 11, MJRGB(255, 255, 255));
        }
    }
    // Scene: a framed picture, lighter when open.
    Box(strip, 2, 2, 3, 13, 12, dark, MJRGB(0, 128, 0));
    Box(strip, 3, 2, 3, 13, 12, dark, MJRGB(96, 208, 96));
    // "Definitions": stacked cards.
    Box(strip, 4, 4, 2, 13, 10, dark, MJRGB(255, 255, 192));
    Box(strip, 4, 2, 5, 11, 13, dark, MJRGB(255, 224, 128));
    // Frame: a key frame diamond.
    for (int y = 3; y <= 12; ++y)
        for (int x = 3; x <= 12; ++x)
            if (std::abs(x - 7) + std::abs(y - 7) <= 5)
                strip.SetPixel(5 * ms_tile + x, y, MJRGB(160, 0, 0));
    // Button state.
    Box(strip, 6, 2, 4, 13, 11, dark, MJRGB(192, 192, 192));
    Box(strip, 7, 3, 3, 12, 12, MJRGB(128, 128, 128), MJRGB(224, 224, 224));
    // "Galleries" and a gallery: a box of pictures.
    Box(strip, 8, 1, 4, 14, 13, dark, MJRGB(192, 128, 64));
    Box(strip, 9, 1, 2, 14, 13, dark, MJRGB(224, 176, 112));
    Box(strip, 10, 2, 3, 13, 12, dark, MJRGB(128, 64, 128));
    Box(strip, 11, 2, 3, 13, 12, dark, MJRGB(192, 128, 192));
    Box(strip, 12, 3, 3, 12, 12, MJRGB(128, 128, 128), MJRGB(224, 224, 224));
    Box(strip, 13, 3, 3, 12, 12, MJRGB(128, 128, 128), MJRGB(224, 224, 224));
    return strip;
}

MJBitmap Picture(const MJBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->IsEmpty() || bitmap->GetWidth() != ms_tile ||
        bitmap->GetHeight() != ms_tile)
    {
        MJBitmap empty(ms_tile, ms_tile);
        empty.Fill(ms_mask_colour);
        return empty;
    }
    return bitmap->Clone();
}

// Counts the tree's selection syncs for their scope.
class SyncGuard
{
public:
    explicit SyncGuard(int& count) : m_count(count) { ++m_count; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;
    ~SyncGuard() { --m_count; }

private:
    int& m_count;
};

template <class T> T* As(MJStructuredTreeControlItem* item)
{
    return dynamic_cast<T*>(item);
}

using namespace MJUIStandardCommand;

const MJUIEventMapEntry<HLXTreeControl> ms_event_map[] = {
    {MJUIStandardElementSource::ms_guid, EditRename, MJUIEventNotification::EventCommand,
     &HLXTreeControl::OnRenameCommand},
    {MJUIStandardElementSource::ms_guid, EditRename, MJUIEventNotification::EventUpdate,
     &HLXTreeControl::OnRenameUpdate},
};
} // namespace

HLXTreeControl::HLXTreeControl(HLXDockingTreeWnd* window, ZANBasicMainFrame* frame)
    : m_window(window), m_frame(frame)
{
    for (MJTreeStateSaver& saver : m_modeStates)
        saver.SetRestoreSelection(false);
    BuildImageList();
}

HLXTreeControl::~HLXTreeControl()
{
    for (MJTreeStateSaver& saver : m_modeStates)
        saver.Discard();
    ObserveTimeline(nullptr);
    m_actionFrame = MJAutoInterface2<ZANFrame>();
    m_actionInstance = MJAutoInterface2<ZANObjectInstance>();
    // The nodes go while this class still hears of them.
    if (IsWindow())
        DestroyWindow();
    // The files themselves are left by the observer base.
    for (int i = 0; i < GetTotalObserved(); ++i)
        ObserveSelections(GetObserved(i), false);
}

bool HLXTreeControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    MJRegisterControlClasses();
    return CreateEx(MJWSEx::ClientEdge, "TreeView", "HLXTreeControl",
                    MJWS::Child | MJWS::Visible | MJTVS::HasButtons | MJTVS::HasLines |
                        MJTVS::LinesAtRoot | MJTVS::EditLabels | MJTVS::ShowSelAlways,
                    rect, parent, id);
}

int HLXTreeControl::OnCreate(MJCreateParams& params)
{
    if (MJStructuredTreeControl::OnCreate(params) == -1)
        return -1;
    SendMessage(MJTVM::SetImageList, MJTVSIL::Normal, reinterpret_cast<std::intptr_t>(&m_images));
    OleRegister(this);
    return 0;
}

void HLXTreeControl::OnDestroy()
{
    for (MJTreeStateSaver& saver : m_modeStates)
        saver.Discard();
    MJStructuredTreeControl::OnDestroy();
}

void HLXTreeControl::BuildImageList()
{
    m_images = MJImageList();
    m_images.Create(NodePictures(), ms_tile, ms_mask_colour);
    m_shapeInstanceEventImages = m_spriteInstanceEventImages = m_spriteObjectEventImages = 0;
    m_typeImages.clear();
    IZANEditorHost* host = ZANGetEditorHost();
    if (host == nullptr)
        return;
    auto& objects = host->GetObjectManager();
    // The events' pictures, from an object of each of the two types.
    auto eventPictures = [&](const MJOSGUID& type, bool objectEvents) -> int
    {
        const int index = objects.FindGUID(type);
        if (index < 0)
            return 0;
        MJAutoInterface2<ZANObject> object = objects.CreateObject(static_cast<std::size_t>(index));
        if (!object)
            return 0;
        const int total =
            objectEvents ? object->GetTotalObjectEvents() : object->GetTotalInstanceEvents();
        for (int i = 0; i < total; ++i)
        {
            const ZANObject::EventInfo& info =
                objectEvents ? object->GetObjectEventInfo(i) : object->GetInstanceEventInfo(i);
            m_images.Add(Picture(&info.m_icon), ms_mask_colour);
        }
        return total;
    };
    m_shapeInstanceEventImages = eventPictures(ms_shape_type_GUID, false);
    m_spriteInstanceEventImages = eventPictures(ms_sprite_type_GUID, false);
    m_spriteObjectEventImages = eventPictures(ms_sprite_type_GUID, true);
    for (const ZANObjectInfo* record : objects)
    {
        const int image =
            m_images.Add(Picture(record->GetRegisteredInfo().GetIconBitmap()), ms_mask_colour);
        m_typeImages[record->GetGUID()] = std::max(image, 0);
    }
    for (const ZANActionInfo* record : host->GetActionManager())
    {
        MJBitmap icon;
        record->GetRegisteredInfo().GetIconBitmap(icon);
        const int image = m_images.Add(Picture(&icon), ms_mask_colour);
        m_typeImages[record->GetGUID()] = std::max(image, 0);
    }
}

int HLXTreeControl::GetTypeImage(const MJOSGUID& type)
{
    auto found = m_typeImages.find(type);
    if (found == m_typeImages.end())
    {
        m_typeImages[type] = 0;
        return 0;
    }
    return found->second;
}

int HLXTreeControl::GetInstanceEventImage(const MJAutoInterface2<ZANObject>& object,
                                          int event) const
{
    const bool sprite = object && object->GetObjectFactory().GetGUID() == ms_sprite_type_GUID;
    const int total = sprite ? m_spriteInstanceEventImages : m_shapeInstanceEventImages;
    if (event < 0 || event >= total)
        return 5;
    return ms_fixed_images + event + (sprite ? m_shapeInstanceEventImages : 0);
}

int HLXTreeControl::GetObjectEventImage(const MJAutoInterface2<ZANObject>&, int event) const
{
    if (event < 0 || event >= m_spriteObjectEventImages)
        return 5;
    return ms_fixed_images + m_shapeInstanceEventImages + m_spriteInstanceEventImages + event;
}

// --- Modes ---

bool HLXTreeControl::ShowsScenes() const
{
    return m_mode == ScenesTree || m_mode == ActionsTree || m_mode == UniversalTree;
}

bool HLXTreeControl::ShowsDefinitionsItem() const
{
    return m_mode == ActionsTree || m_mode == UniversalTree;
}

bool HLXTreeControl::ShowsTypeGroups() const
{
    return m_mode == DefinitionsTree || m_mode == RestrictedDefinitionsTree;
}

bool HLXTreeControl::ShowsOnlyActionObjects() const
{
    return m_mode == ActionsTree;
}

bool HLXTreeControl::ShowsActions() const
{
    return m_mode == ActionsTree || m_mode == UniversalTree || m_mode == RestrictedActionsTree;
}

bool HLXTreeControl::ShowsAllInstances() const
{
    return m_mode == ScenesTree || m_mode == DefinitionsTree || m_mode == UniversalTree ||
           m_mode == RestrictedDefinitionsTree;
}

bool HLXTreeControl::ShowsGalleries() const
{
    return m_mode == UniversalTree;
}

void HLXTreeControl::SetMode(Mode mode)
{
    if (mode == m_mode || mode < ScenesTree || mode > RestrictedActionsTree)
        return;
    m_modeStates[m_mode].Capture(this);
    m_mode = mode;
    Rebuild(true);
    RefreshActiveFile();
    m_modeStates[m_mode].Restore();
    SyncInstanceSelection();
}

std::vector<ZANFile*> HLXTreeControl::OpenFiles() const
{
    std::vector<ZANFile*> files;
    if (m_frame == nullptr)
        return files;
    // A document window on its way out may have lost its view already.
    if (ZANBasicView* single = m_frame->GetSDIClientWnd())
    {
        if (&single->GetFile() != m_detaching)
            files.push_back(&single->GetFile());
        return files;
    }
    ZANBasicMDIClient* documents = m_frame->GetMDIClientWnd();
    if (documents == nullptr)
        return files;
    for (auto it = documents->ChildBegin(); it != documents->ChildEnd(); ++it)
    {
        auto* child = dynamic_cast<ZANBasicMDIChild*>(*it);
        ZANBasicView* view = child != nullptr ? child->GetView() : nullptr;
        if (view != nullptr && &view->GetFile() != m_detaching)
            files.push_back(&view->GetFile());
    }
    return files;
}

void HLXTreeControl::Rebuild(bool deep)
{
    if (!IsWindow())
        return;
    ItemList items;
    switch (m_mode)
    {
    case RestrictedDefinitionsTree:
        if (ZANFile* active = m_frame != nullptr ? m_frame->GetActiveFile() : nullptr)
            if (active != m_detaching)
                items.emplace_back(new HLXTreeFileItem(this, active));
        break;
    case RestrictedActionsTree:
    {
        // The current scene or definition of the edition's document view.
        ZANScene* scene = nullptr;
        ZANObject* object = nullptr;
        if (dynamic_cast<HLXBasicView*>(m_frame != nullptr ? m_frame->GetActiveView() : nullptr))
            GetCurrentOwner(scene, object);
        if (object != nullptr)
        {
            MJAutoInterface2<ZANObject> held;
            held.Assign(object);
            items.emplace_back(new HLXTreeObjectItem(this, held));
        }
        else if (scene != nullptr)
        {
            MJAutoInterface2<ZANScene> held;
            held.Assign(scene);
            items.emplace_back(new HLXTreeSceneItem(this, held));
        }
        break;
    }
    default:
        for (ZANFile* file : OpenFiles())
            items.emplace_back(new HLXTreeFileItem(this, file));
        if (m_mode == UniversalTree)
            items.emplace_back(new HLXTreeGalleriesItem(this));
        break;
    }
    RefreshChildren(MJTVI::Root, items, true, deep);
}

void HLXTreeControl::RefreshActiveFile()
{
    if (!IsWindow())
        return;
    ZANFile* active = m_frame != nullptr ? m_frame->GetActiveFile() : nullptr;
    if (active == m_detaching)
        active = nullptr;
    if (m_activeFileItem != nullptr)
    {
        m_activeFileItem->SetBold(false);
        if (m_activeFileItem->GetFile() != active)
            DeselectItem(m_activeFileItem->GetNode());
    }
    Rebuild(false);
    m_activeFileItem = FindFileItem(active);
    if (m_activeFileItem != nullptr)
    {
        m_activeFileItem->SetBold(true);
        SendMessage(MJTVM::EnsureVisible, 0,
                    static_cast<std::intptr_t>(m_activeFileItem->GetNode()));
    }
    UpdateCurrentItem();
}

ZANScene* HLXTreeControl::GetActiveScene() const
{
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (view == nullptr || &view->GetFile() == m_detaching)
        return nullptr;
    ZANFile::SceneSelection& selection = view->GetFile().GetSceneSelection();
    return selection.GetTotalItems() > 0 ? selection.GetItem(0).Get() : nullptr;
}

void HLXTreeControl::GetCurrentOwner(ZANScene*& scene, ZANObject*& object) const
{
    scene = nullptr;
    object = nullptr;
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (view == nullptr || &view->GetFile() == m_detaching)
        return;
    auto* edition = dynamic_cast<HLXBasicView*>(view);
    const int mode = edition != nullptr ? edition->GetMode() : HLXBasicView::SceneMode;
    if (mode == HLXBasicView::DefinitionMode)
    {
        ZANFile::ObjectSelection& selection = view->GetFile().GetObjectSelection();
        if (selection.GetTotalItems() == 1)
            object = selection.GetItem(0).Get();
        return;
    }
    if (mode == HLXBasicView::ActionMode)
    {
        MJAutoInterface2<ZANAction> action = edition->GetAction();
        ZANActionList* list = action ? action->GetActionList() : nullptr;
        if (list == nullptr)
            return;
        if (MJAutoInterface2<ZANScene> owner = list->GetScene())
            scene = owner.Get();
        else if (list->GetObjectA())
            object = list->GetObjectA().Get();
        else if (auto* sprite = dynamic_cast<ZANSpriteTimeline*>(list->GetTimeline()))
            object = sprite->GetSpriteObject();
        else if (auto* button = dynamic_cast<ZANButtonTimeline*>(list->GetTimeline()))
            object = button->GetButtonObject();
        return;
    }
    scene = GetActiveScene();
}

ZANTimeline* HLXTreeControl::TimelineOf(ZANScene* scene, ZANObject* object)
{
    if (object != nullptr)
    {
        if (ZANTimeline* own = object->GetObjectTimeline())
            return own;
        if (auto* button = dynamic_cast<ZANButtonObject*>(object))
            return button->GetTimeline(button->GetCurrentState());
        return nullptr;
    }
    return scene != nullptr ? scene->GetTimeline() : nullptr;
}

void HLXTreeControl::UpdateCurrentItem()
{
    if (!IsWindow())
        return;
    ZANScene* scene = nullptr;
    ZANObject* object = nullptr;
    GetCurrentOwner(scene, object);
    MJStructuredTreeControlItem* found = nullptr;
    ZANTimeline* timeline = nullptr;
    if (object != nullptr)
    {
        MJAutoInterface2<ZANObject> held;
        held.Assign(object);
        HLXTreeObjectItem key(this, held);
        found = FindItem(&key);
        timeline = TimelineOf(nullptr, object);
    }
    else if (scene != nullptr)
    {
        MJAutoInterface2<ZANScene> held;
        held.Assign(scene);
        HLXTreeSceneItem key(this, held);
        found = FindItem(&key);
        // Only a scene with a node is followed: its node goes before it does.
        if (found != nullptr)
            timeline = scene->GetTimeline();
    }
    if (found != m_currentItem)
    {
        if (m_currentItem != nullptr)
            m_currentItem->SetBold(false);
        m_currentItem = found;
        if (m_currentItem != nullptr)
        {
            m_currentItem->SetBold(true);
            SendMessage(MJTVM::EnsureVisible, 0,
                        static_cast<std::intptr_t>(m_currentItem->GetNode()));
        }
    }
    if (timeline != m_currentTimeline)
        ObserveTimeline(timeline);
}

void HLXTreeControl::ObserveTimeline(ZANTimeline* timeline)
{
    if (m_currentTimeline != nullptr)
        m_currentTimeline->GetObjectInstanceSelection().RemoveObserver(this);
    if (m_currentButton)
        m_currentButton->GetStateSelection().RemoveObserver(&m_stateFollower);
    m_currentButton = MJAutoInterface2<ZANButtonObject>();
    m_currentTimeline = timeline;
    if (m_currentTimeline == nullptr)
        return;
    m_currentTimeline->GetObjectInstanceSelection().AddObserver(this);
    if (auto* state = dynamic_cast<ZANButtonTimeline*>(m_currentTimeline))
    {
        m_currentButton.Assign(state->GetButtonObject());
        if (m_currentButton)
            m_currentButton->GetStateSelection().AddObserver(&m_stateFollower);
    }
}

void HLXTreeControl::ObserveSelections(ZANFile* file, bool observe)
{
    if (file == nullptr)
        return;
    file->GetSceneSelection().RemoveObserver(this);
    file->GetObjectSelection().RemoveObserver(this);
    if (observe)
    {
        file->GetSceneSelection().AddObserver(this);
        file->GetObjectSelection().AddObserver(this);
    }
}

bool HLXTreeControl::SyncSceneSelection()
{
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (view == nullptr || !IsWindow())
        return true;
    SelectionNotificationDisabler quiet(*this);
    SyncGuard guard(m_syncing);
    DeselectAllItems();
    bool all = true;
    bool extend = false;
    ZANFile::SceneSelection& selection = view->GetFile().GetSceneSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        HLXTreeSceneItem key(this, selection.GetItem(i));
        MJStructuredTreeControlItem* item = FindItem(&key);
        if (item == nullptr)
        {
            all = false;
            continue;
        }
        SelectItem(item->GetNode(), extend);
        extend = true;
    }
    return all;
}

bool HLXTreeControl::SyncObjectSelection()
{
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (view == nullptr || !IsWindow())
        return true;
    SelectionNotificationDisabler quiet(*this);
    SyncGuard guard(m_syncing);
    DeselectAllItems();
    bool all = true;
    bool extend = false;
    ZANFile::ObjectSelection& selection = view->GetFile().GetObjectSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        HLXTreeObjectItem key(this, selection.GetItem(i));
        MJStructuredTreeControlItem* item = FindItem(&key);
        if (item == nullptr)
        {
            all = false;
            continue;
        }
        SelectItem(item->GetNode(), extend);
        extend = true;
    }
    return all;
}

bool HLXTreeControl::SyncInstanceSelection()
{
    ZANTimeline* timeline = GetActiveTimeline();
    if (timeline == nullptr || !IsWindow())
        return true;
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    // An empty instance selection leaves the other selected nodes (a scene,
    // a definition) as they are; it only takes the instance nodes away.
    std::vector<MJStructuredTreeControlItem*> selected;
    GetSelectedItemObjects(selected);
    bool instancesShown = false;
    for (MJStructuredTreeControlItem* item : selected)
        instancesShown = instancesShown || As<HLXTreeObjectInstanceItem>(item) != nullptr;
    if (selection.GetTotalItems() == 0 && !instancesShown)
        return true;
    SelectionNotificationDisabler quiet(*this);
    SyncGuard guard(m_syncing);
    DeselectAllItems();
    bool all = true;
    bool extend = false;
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        HLXTreeObjectInstanceItem key(this, selection.GetItem(i));
        MJStructuredTreeControlItem* item = FindItem(&key);
        if (item == nullptr)
        {
            all = false;
            continue;
        }
        SelectItem(item->GetNode(), extend);
        extend = true;
    }
    return all;
}

ZANTimeline* HLXTreeControl::GetActiveTimeline() const
{
    ZANScene* scene = nullptr;
    ZANObject* object = nullptr;
    GetCurrentOwner(scene, object);
    return TimelineOf(scene, object);
}

void HLXTreeControl::RefreshGalleries()
{
    // The galleries' nodes follow their instances as the movies' do.
    if (auto* frame = dynamic_cast<HLXMainFrame*>(m_frame))
        for (int i = 0; i < frame->GetTotalGalleries(); ++i)
            if (ZANFile* gallery = frame->GetGallery(i); !IsObserving(gallery))
                AttachObserved(gallery);
    HLXTreeGalleriesItem key(this);
    if (MJStructuredTreeControlItem* galleries = FindItem(&key))
        galleries->UpdateChildren(true);
}

void HLXTreeControl::SetActionFrame(MJAutoInterface2<ZANFrame> frame)
{
    m_actionFrame = frame;
    if (!m_actionFrame)
        return;
    Rebuild(true);
    HLXTreeFrameItem key(this, m_actionFrame);
    if (MJStructuredTreeControlItem* item = FindItem(&key))
        SelectItem(item->GetNode(), false);
}

void HLXTreeControl::SetActionInstance(MJAutoInterface2<ZANObjectInstance> instance)
{
    m_actionInstance = instance;
    if (!m_actionInstance)
        return;
    Rebuild(true);
    HLXTreeObjectInstanceItem key(this, m_actionInstance);
    if (MJStructuredTreeControlItem* item = FindItem(&key))
        SelectItem(item->GetNode(), false);
}

void HLXTreeControl::ActivateFile(ZANFile* file)
{
    if (m_frame == nullptr || file == nullptr)
        return;
    ZANBasicMDIChild* child = m_frame->GetFileMDIChild(file);
    if (child == nullptr)
        return;
    if (ZANBasicMDIClient* documents = m_frame->GetMDIClientWnd())
        if (documents->GetActiveChild() != child)
            documents->ActivateChild(child);
}

void HLXTreeControl::SelectObjectAlone(ZANFile& file, ZANObject* object)
{
    ZANFile::ObjectSelection& selection = file.GetObjectSelection();
    if (selection.GetTotalItems() == 1 && selection.GetItem(0).Get() == object)
        return;
    selection.Select(object, false, true);
}

void HLXTreeControl::ShowTimeline(ZANTimeline* timeline)
{
    if (timeline == nullptr)
        return;
    ZANObject* owner = nullptr;
    if (auto* sprite = dynamic_cast<ZANSpriteTimeline*>(timeline))
        owner = sprite->GetSpriteObject();
    auto* button = dynamic_cast<ZANButtonTimeline*>(timeline);
    if (button != nullptr)
        owner = button->GetButtonObject();
    if (owner != nullptr)
    {
        ZANFile* file = timeline->GetFile();
        if (file == nullptr || m_frame == nullptr || m_frame->GetFileMDIChild(file) == nullptr)
            return;
        ActivateFile(file);
        SelectObjectAlone(*file, owner);
        if (button != nullptr)
            button->GetButtonObject()->SetCurrentState(button->GetButtonState());
        ShowDefinitionMode();
        UpdateCurrentItem();
        return;
    }
    auto* sceneTimeline = dynamic_cast<ZANSceneTimeline*>(timeline);
    if (sceneTimeline == nullptr)
        return;
    MJAutoInterface2<ZANScene> scene = sceneTimeline->GetScene();
    ZANFile* file = scene ? scene->GetFile() : nullptr;
    if (file == nullptr || m_frame == nullptr || m_frame->GetFileMDIChild(file) == nullptr)
        return;
    ActivateFile(file);
    ZANFile::SceneSelection& selection = file->GetSceneSelection();
    const int found = selection.FindItem(scene.Get());
    if (found > 0)
        selection.Select(scene.Get(), true, true);
    else if (found < 0)
        selection.Select(scene.Get(), false, true);
    if (auto* view = dynamic_cast<HLXBasicView*>(m_frame->GetActiveView()))
        view->SetMode(HLXBasicView::SceneMode);
    UpdateCurrentItem();
}

void HLXTreeControl::ShowDefinitionMode()
{
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    if (auto* edition = dynamic_cast<HLXBasicView*>(view))
        edition->SetMode(HLXBasicView::DefinitionMode);
    else if (view != nullptr)
        view->ShowObjectDefinitions();
}

void HLXTreeControl::ShowDefinitions(ZANFile* file)
{
    if (file == nullptr || m_frame == nullptr || m_frame->GetFileMDIChild(file) == nullptr)
        return;
    ActivateFile(file);
    ShowDefinitionMode();
    UpdateCurrentItem();
}

void HLXTreeControl::ShowAction(MJAutoInterface2<ZANAction> action)
{
    ZANActionList* list = action ? action->GetActionList() : nullptr;
    ZANFile* file = list != nullptr ? list->GetFile() : nullptr;
    if (file == nullptr || m_frame == nullptr || m_frame->GetFileMDIChild(file) == nullptr)
        return;
    ActivateFile(file);
    int kind = HLXBasicView::SceneMode;
    if (MJAutoInterface2<ZANScene> scene = list->GetScene())
    {
        ZANFile::SceneSelection& selection = file->GetSceneSelection();
        const int found = selection.FindItem(scene.Get());
        if (found > 0)
            selection.Select(scene.Get(), true, true);
        else if (found < 0)
            selection.Select(scene.Get(), false, true);
    }
    else
    {
        ZANObject* owner = list->GetObjectA().Get();
        if (owner == nullptr)
            if (auto* sprite = dynamic_cast<ZANSpriteTimeline*>(list->GetTimeline()))
                owner = sprite->GetSpriteObject();
        if (auto* button = dynamic_cast<ZANButtonTimeline*>(list->GetTimeline()))
            owner = button->GetButtonObject();
        if (owner != nullptr)
            SelectObjectAlone(*file, owner);
        kind = HLXBasicView::DefinitionMode;
    }
    if (auto* view = dynamic_cast<HLXBasicView*>(m_frame->GetActiveView()))
        view->SetAction(action, kind);
    UpdateCurrentItem();
}

void HLXTreeControl::FollowSelectedAction(const MJAutoInterface2<ZANAction>& shown, bool inserted)
{
    // The refresh of an action list keeps the nodes by position, so the
    // selected node may now stand for another action, or be gone.
    auto* after = As<HLXTreeActionItem>(GetSelectedItemObject());
    if (!shown || (after != nullptr && after->GetAction().Get() == shown.Get()))
        return;
    // An action added in front of the selected one takes its node: the
    // document view shows it, as the node says.
    if (inserted && after != nullptr)
    {
        after->OnSelect(true);
        return;
    }
    // Otherwise the selection stays with the action it stood for, or, with
    // that action removed, leaves the node of another.
    HLXTreeActionItem key(this, shown);
    if (MJStructuredTreeControlItem* kept = FindItem(&key))
        SelectItem(kept->GetNode(), false);
    else if (after != nullptr)
        DeselectItem(after->GetNode());
}

int HLXTreeControl::GetSelectionKind() const
{
    MJStructuredTreeControlItem* item = GetSelectedItemObject();
    if (As<HLXTreeSceneItem>(item) != nullptr)
        return 1;
    if (As<HLXTreeObjectItem>(item) != nullptr)
        return 2;
    if (As<HLXTreeObjectInstanceItem>(item) != nullptr)
        return 3;
    if (As<HLXTreeActionItem>(item) != nullptr)
        return 5;
    return 0;
}

bool HLXTreeControl::IsDragFromAbove(MJTreeItem node, bool byDefault)
{
    const MJTreeItem dragged = GetDragItem();
    if (dragged == 0)
        return byDefault;
    MJTVItemRect from;
    from.item = dragged;
    SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&from));
    MJTVItemRect to;
    to.item = node;
    SendMessage(MJTVM::GetItemRect, 0, reinterpret_cast<std::intptr_t>(&to));
    return from.rect.top < to.rect.top;
}

int HLXTreeControl::ShowDropMenu(bool move, bool copy, bool create)
{
    MJUIElementMenu menu;
    const auto add = [&menu](const char* text, int id)
    {
        MJAutoPtr2<MJUIElementCommand> command(new MJUIElementCommand());
        command->SetId(id);
        command->SetElementMenuText(text);
        command->SetElementName(text);
        command->SetDefaultEnable(true);
        menu.InsertUICommand(command, menu.GetTotalItems());
    };
    if (move)
        add("Move Here", DropMenuMove);
    if (copy)
        add("Copy Here", DropMenuCopy);
    if (create)
        add("Create Object Here", DropMenuCreate);
    menu.InsertSeparator(menu.GetTotalItems());
    add("Cancel", DropMenuCancel);
    // The menu answers its own command: nothing else hears the choice.
    menu.TrackPopupMenu(MJWindowManager::GetCursorPos(), true);
    MJUIElement* chosen = menu.GetTrackingSelectElement();
    return chosen != nullptr ? chosen->GetId() : DropMenuCancel;
}

HLXTreeFileItem* HLXTreeControl::FindFileItem(const ZANFile* file) const
{
    if (file == nullptr)
        return nullptr;
    HLXTreeFileItem key(const_cast<HLXTreeControl*>(this), const_cast<ZANFile*>(file));
    return dynamic_cast<HLXTreeFileItem*>(FindItem(&key));
}

MJStructuredTreeControlItem* HLXTreeControl::FindTimelineItem(const ZANTimeline* timeline) const
{
    auto* self = const_cast<HLXTreeControl*>(this);
    if (auto* sprite = dynamic_cast<const ZANSpriteTimeline*>(timeline))
    {
        MJAutoInterface2<ZANObject> object;
        object.Assign(sprite->GetSpriteObject());
        HLXTreeObjectItem key(self, object);
        return FindItem(&key);
    }
    if (auto* button = dynamic_cast<const ZANButtonTimeline*>(timeline))
    {
        HLXTreeButtonStateItem key(self, const_cast<ZANButtonTimeline*>(button));
        return FindItem(&key);
    }
    auto* sceneTimeline = dynamic_cast<const ZANSceneTimeline*>(timeline);
    if (sceneTimeline == nullptr)
        return nullptr;
    HLXTreeSceneItem key(const_cast<HLXTreeControl*>(this), sceneTimeline->GetScene());
    if (MJStructuredTreeControlItem* found = FindItem(&key))
        return found;
    // A gallery's node lists the instances of its first scene.
    MJAutoInterface2<ZANScene> scene = sceneTimeline->GetScene();
    ZANFile* file = scene ? scene->GetFile() : nullptr;
    if (file == nullptr || file->GetTotalScenes() == 0 || file->GetScene(0).Get() != scene.Get())
        return nullptr;
    HLXTreeGalleryItem gallery(const_cast<HLXTreeControl*>(this), file);
    return FindItem(&gallery);
}

MJStructuredTreeControlItem* HLXTreeControl::FindActionListOwnerItem(const void* actionList) const
{
    auto* list = static_cast<const ZANActionList*>(actionList);
    if (list == nullptr)
        return nullptr;
    // The frames of every shown timeline.
    std::vector<MJTreeItem> pending;
    for (MJTreeItem node = GetNextItem(0, MJTVGN::Root); node != 0;
         node = GetNextItem(node, MJTVGN::Next))
        pending.push_back(node);
    while (!pending.empty())
    {
        const MJTreeItem node = pending.back();
        pending.pop_back();
        MJStructuredTreeControlItem* item = GetItemObject(node);
        if (auto* frame = As<HLXTreeFrameItem>(item);
            frame != nullptr && frame->GetFrame() && &frame->GetFrame()->GetActionList() == list)
            return item;
        if (auto* event = As<HLXTreeObjectInstanceEventItem>(item);
            event != nullptr && event->GetActionList() == list)
            return item;
        if (auto* event = As<HLXTreeObjectEventItem>(item);
            event != nullptr && event->GetActionList() == list)
            return item;
        for (MJTreeItem child = GetNextItem(node, MJTVGN::Child); child != 0;
             child = GetNextItem(child, MJTVGN::Next))
            pending.push_back(child);
    }
    return nullptr;
}

// --- Following the documents ---

void HLXTreeControl::Update(const MJEditor::MJUpdateHintList& hints)
{
    if (!IsWindow())
        return;
    bool selectionHint = false;
    bool instanceHint = false;
    bool currentTimelineHint = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undone = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undone);
        if (const auto* action = dynamic_cast<const ZANActionUpdateHint*>(hint))
        {
            if (action->GetType() == ZANActionUpdateHint::ActionChanged)
            {
                HLXTreeActionItem key(this, action->GetAction());
                UpdateItem(FindItem(&key));
                continue;
            }
            if (MJStructuredTreeControlItem* owner =
                    FindActionListOwnerItem(action->GetActionList()))
            {
                const bool inserted =
                    (action->GetType() == ZANActionUpdateHint::ActionInserted) != undone;
                const auto* before = As<HLXTreeActionItem>(GetSelectedItemObject());
                const MJAutoInterface2<ZANAction> shown =
                    before != nullptr ? before->GetAction() : MJAutoInterface2<ZANAction>();
                owner->UpdateChildren(false);
                FollowSelectedAction(shown, inserted);
            }
            else
                Rebuild(true);
        }
        else if (const auto* file = dynamic_cast<const ZANFileUpdateHint*>(hint))
        {
            if (file->GetType() == ZANFileUpdateHint::FilenameChanged)
                Rebuild(false);
        }
        else if (const auto* loading = dynamic_cast<const ZANFileLoadingUpdateHint*>(hint))
        {
            ZANFile* movie = loading->GetFile();
            if (loading->GetStage() == ZANFileLoadingUpdateHint::LoadingStarted)
                DetachObserved(movie);
            else
                AttachObserved(movie);
        }
        else if (const auto* scene = dynamic_cast<const ZANSceneUpdateHint*>(hint))
        {
            if (scene->GetType() == ZANSceneUpdateHint::SceneRenamed)
            {
                HLXTreeSceneItem key(this, scene->GetScene());
                UpdateItem(FindItem(&key));
                continue;
            }
            ZANFile* movie = scene->GetScene() ? scene->GetScene()->GetFile() : nullptr;
            if (HLXTreeFileItem* item = FindFileItem(movie))
                item->UpdateChildren(false);
            else
                Rebuild(false);
            UpdateCurrentItem();
        }
        else if (const auto* timeline = dynamic_cast<const ZANTimelineUpdateHint*>(hint))
        {
            if (timeline->GetType() == ZANTimelineUpdateHint::SoundTrackChanged)
                continue;
            if (MJStructuredTreeControlItem* item = FindTimelineItem(timeline->GetTimeline()))
                item->UpdateChildren(false);
            currentTimelineHint =
                currentTimelineHint || timeline->GetTimeline() == m_currentTimeline;
        }
        else if (const auto* instance = dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint))
        {
            HLXTreeObjectInstanceItem key(this, instance->GetObjectInstance());
            MJStructuredTreeControlItem* item = FindItem(&key);
            if (item == nullptr)
                continue;
            switch (instance->GetType())
            {
            case ZANObjectInstanceUpdateHint::EventHandlerInserted:
            case ZANObjectInstanceUpdateHint::EventHandlerRemoved:
            case ZANObjectInstanceUpdateHint::EventHandlerChanged:
                item->UpdateChildren(false);
                break;
            case ZANObjectInstanceUpdateHint::NameChanged:
                UpdateItem(item);
                break;
            default:
                break;
            }
        }
        else if (const auto* object = dynamic_cast<const ZANObjectUpdateHint*>(hint))
            OnObjectHint(*object);
        else if (dynamic_cast<const ZANTimeline::InstanceSelection::Hint*>(hint) != nullptr)
            instanceHint = true;
        else if (dynamic_cast<const ZANFile::SceneSelection::Hint*>(hint) != nullptr ||
                 dynamic_cast<const ZANFile::ObjectSelection::Hint*>(hint) != nullptr)
            selectionHint = true;
    }
    if (m_updateLock != 0)
        return;
    if (selectionHint)
        UpdateCurrentItem();
    // A selected instance without a node in this tab shows in " Scenes ".
    if (instanceHint && !SyncInstanceSelection() && m_window != nullptr)
    {
        m_window->ShowScenesTab();
        SyncInstanceSelection();
    }
    // The instance nodes are refreshed by position: after an instance came
    // or went, a selected node may hold another instance than the one the
    // document has selected.
    else if (!instanceHint && currentTimelineHint && GetSelectionKind() == 3)
        SyncInstanceSelection();
}

void HLXTreeControl::StateFollower::Update(const MJEditor::MJUpdateHintList&)
{
    if (m_tree.IsWindow() && m_tree.m_updateLock == 0)
        m_tree.UpdateCurrentItem();
}

void HLXTreeControl::OnObjectHint(const ZANObjectUpdateHint& hint)
{
    switch (hint.GetType())
    {
    case ZANObjectUpdateHint::EventHandlerInserted:
    case ZANObjectUpdateHint::EventHandlerRemoved:
    case ZANObjectUpdateHint::EventHandlerChanged:
    {
        HLXTreeObjectItem key(this, hint.GetObjectA());
        if (MJStructuredTreeControlItem* item = FindItem(&key))
            item->UpdateChildren(false);
        return;
    }
    default:
        break;
    }
    const auto* base = dynamic_cast<const ZANObjectBase*>(hint.GetObjectA().Get());
    ZANFile* file = base != nullptr ? base->GetFilePointer() : nullptr;
    switch (m_mode)
    {
    case ScenesTree:
        break;
    case DefinitionsTree:
    case RestrictedDefinitionsTree:
        if (HLXTreeFileItem* item = FindFileItem(file))
            item->UpdateChildren(true);
        break;
    case ActionsTree:
    case UniversalTree:
    {
        HLXTreeDefinitionsItem key(this, file);
        if (MJStructuredTreeControlItem* item = FindItem(&key))
            item->UpdateChildren(true);
        break;
    }
    case RestrictedActionsTree:
        Rebuild(false);
        break;
    }
}

void HLXTreeControl::OnObserverAttach(ZANFile* file)
{
    Rebuild(true);
    RefreshActiveFile();
    ObserveSelections(file, true);
}

void HLXTreeControl::OnObserverDetach(ZANFile* file)
{
    ObserveSelections(file, false);
    if (m_currentTimeline != nullptr && m_currentTimeline->GetFile() == file)
        ObserveTimeline(nullptr);
    ZANFile* previous = m_detaching;
    m_detaching = file;
    Rebuild(false);
    RefreshActiveFile();
    m_detaching = previous;
}

void HLXTreeControl::OnItemReplaced(Item* oldItem, Item* newItem)
{
    ForgetItem(oldItem);
    MJStructuredTreeControl::OnItemReplaced(oldItem, newItem);
}

void HLXTreeControl::OnItemDeleted(Item* item)
{
    ForgetItem(item);
    MJStructuredTreeControl::OnItemDeleted(item);
}

void HLXTreeControl::ForgetItem(Item* item)
{
    if (item == m_activeFileItem)
        m_activeFileItem = nullptr;
    if (item == m_currentItem)
    {
        m_currentItem = nullptr;
        ObserveTimeline(nullptr);
    }
}

// --- Selection rules ---

void HLXTreeControl::OnItemSelectionChanged(MJTreeItem node, bool selected)
{
    if (m_syncing == 0)
        MJStructuredTreeControl::OnItemSelectionChanged(node, selected);
}

bool HLXTreeControl::CanSelectItem(MJTreeItem node, bool& extend)
{
    if (extend && GetSelectionCount() > 0)
    {
        const MJTreeItem selected = GetSelectedItem();
        if (selected != 0 &&
            GetNextItem(selected, MJTVGN::Parent) != GetNextItem(node, MJTVGN::Parent))
        {
            MJMessageBeep(MJBeepSound::Exclamation);
            return false;
        }
    }
    return MJStructuredTreeControl::CanSelectItem(node, extend);
}

bool HLXTreeControl::CanSelectItemRange(MJTreeItem first, MJTreeItem last, bool& extend)
{
    if (GetNextItem(first, MJTVGN::Parent) != GetNextItem(last, MJTVGN::Parent) ||
        !MJStructuredTreeControl::CanSelectItemRange(first, last, extend))
    {
        MJMessageBeep(MJBeepSound::Exclamation);
        return false;
    }
    return true;
}

// --- Commands ---

void HLXTreeControl::OnSetFocus(MJWindowHandle previous)
{
    MJStructuredTreeControl::OnSetFocus(previous);
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
}

bool HLXTreeControl::ProcessUINotification(MJUIEventNotification* notification)
{
    // The commands are the tree's while it holds the keyboard focus; the
    // frame keeps offering them to its last focused panel.
    if (!IsWindow() || MJWindowManager::GetFocus() != this)
        return false;
    ZANClipboardCommandHandler clipboard(this, ~8u);
    if (clipboard.ProcessEventMap(notification))
        return true;
    ZANActionCommandHandler actions(this);
    if (actions.ProcessEventMap(notification))
        return true;
    if (m_currentTimeline != nullptr)
    {
        ZANTimelineCommandHandler timeline(m_currentTimeline);
        if (timeline.ProcessUINotification(notification))
            return true;
    }
    if (m_activeFileItem != nullptr)
    {
        ZANObjectCommandHandler objects(m_activeFileItem->GetFile());
        if (objects.ProcessUINotification(notification))
            return true;
    }
    return MJUIProcessEventMap(*this, ms_event_map,
                               static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0])),
                               notification);
}

void HLXTreeControl::OnRenameCommand(MJUIElement*)
{
    MJStructuredTreeControlItem* item = GetSelectedItemObject();
    if (GetSelectionCount() == 1 && item != nullptr && item->CanRename())
        EditLabel(item->GetNode());
}

void HLXTreeControl::OnRenameUpdate(MJUIElement* element)
{
    MJStructuredTreeControlItem* item = GetSelectedItemObject();
    if (element != nullptr)
        element->Enable(GetSelectionCount() == 1 && item != nullptr && item->CanRename());
}

void HLXTreeControl::GetSelection(SelectionItemType& type, SelectionItems& items)
{
    items.clear();
    type = SelectionItemNone;
    std::vector<MJStructuredTreeControlItem*> selected;
    GetSelectedItemObjects(selected);
    for (MJStructuredTreeControlItem* item : selected)
    {
        SelectionItem entry;
        if (auto* file = As<HLXTreeFileItem>(item))
        {
            type = SelectionItemFile;
            entry.file = file->GetFile();
        }
        else if (auto* scene = As<HLXTreeSceneItem>(item))
        {
            type = SelectionItemScene;
            entry.scene = scene->GetScene();
        }
        else if (auto* frame = As<HLXTreeFrameItem>(item))
        {
            type = SelectionItemFrame;
            entry.frame = frame->GetFrame();
        }
        else if (auto* object = As<HLXTreeObjectItem>(item))
        {
            type = SelectionItemObject;
            entry.object = object->GetObjectA();
        }
        else if (auto* event = As<HLXTreeObjectEventItem>(item))
        {
            type = SelectionItemObjectEvent;
            entry.object = event->GetObjectA();
            entry.eventIndex = event->GetIndex();
        }
        else if (auto* instance = As<HLXTreeObjectInstanceItem>(item))
        {
            type = SelectionItemInstance;
            entry.instance = instance->GetInstance();
        }
        else if (auto* event = As<HLXTreeObjectInstanceEventItem>(item))
        {
            type = SelectionItemInstanceEvent;
            entry.instance = event->GetInstance();
            entry.eventIndex = event->GetIndex();
        }
        else if (auto* action = As<HLXTreeActionItem>(item))
        {
            type = SelectionItemAction;
            entry.action = action->GetAction();
        }
        else
        {
            items.clear();
            type = SelectionItemNone;
            return;
        }
        items.push_back(entry);
    }
}

void HLXTreeControl::SetSelection(SelectionItemType type, SelectionItems& items)
{
    bool extend = false;
    for (const SelectionItem& entry : items)
    {
        MJStructuredTreeControlItem* found = nullptr;
        if (type == SelectionItemScene)
        {
            HLXTreeSceneItem key(this, entry.scene);
            found = FindItem(&key);
        }
        else if (type == SelectionItemFrame)
        {
            HLXTreeFrameItem key(this, entry.frame);
            found = FindItem(&key);
        }
        else if (type == SelectionItemObject)
        {
            HLXTreeObjectItem key(this, entry.object);
            found = FindItem(&key);
        }
        else if (type == SelectionItemObjectEvent)
        {
            HLXTreeObjectEventItem key(this, entry.object, entry.eventIndex);
            found = FindItem(&key);
        }
        else if (type == SelectionItemInstance)
        {
            HLXTreeObjectInstanceItem key(this, entry.instance);
            found = FindItem(&key);
        }
        else if (type == SelectionItemInstanceEvent)
        {
            HLXTreeObjectInstanceEventItem key(this, entry.instance, entry.eventIndex);
            found = FindItem(&key);
        }
        else if (type == SelectionItemAction)
        {
            HLXTreeActionItem key(this, entry.action);
            found = FindItem(&key);
        }
        if (found == nullptr)
            continue;
        SelectItem(found->GetNode(), extend);
        extend = true;
    }
}
