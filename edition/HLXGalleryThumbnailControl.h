#pragma once
// The grid of the galleries pane: one cell per instance of the current
// gallery's first scene, in timeline order, showing the instance's
// definition drawn to fit the cell with the instance's name under it. Its
// selection and the timeline's instance selection follow each other. The
// selected items are dragged out as the gallery's instances; what is
// dropped on it goes through the Organiser's drop handler (instances copied
// into the gallery, moved with Shift or Ctrl or a right-button "Move Here":
// taken out of the file they came from, undone and redone in both files
// together).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "basic/MJEditObserver.h"
#include "controls/MJGridControl.h"
#include "controls/MJOleDropTarget.h"
#include "platform/controls/MJToolTip.h"

class HLXMainFrame;
class ZANFile;
class ZANTimeline;

class HLXGalleryThumbnailControl : public MJGridControl,
                                   public MJEditor::MJEditObserverSingle<ZANFile>,
                                   public MJOleDropTarget
{
public:
    static constexpr int ms_minimum_size = 10;
    static constexpr int ms_maximum_size = 200;
    // Behind every thumbnail.
    static constexpr std::uint32_t ms_image_background = 0xFFFF80;

    // The size comes from the edition's options.
    explicit HLXGalleryThumbnailControl(HLXMainFrame* frame);
    ~HLXGalleryThumbnailControl() override;

    // The cell size, each side held to 10..200; stored in the options and
    // saved. Nothing happens for the size the grid has.
    void SetThumbnailSize(int width, int height);
    int GetThumbnailWidth() const { return m_cellWidth; }
    int GetThumbnailHeight() const { return m_cellHeight; }

    // The timeline of the observed gallery's first scene; null without one.
    ZANTimeline* GetTimeline() const { return m_timeline; }
    // The labels that show a tooltip (too wide for their cell), in order.
    const std::vector<std::string>& GetToolTipTexts() const { return m_toolTipTexts; }
    // Whether the item's picture has been drawn (it is drawn when shown).
    bool HasItemImage(int index) const;

    // The effect a drop of the data would have over the point, by the keys;
    // the drop itself. Public for the pane and the tests.
    unsigned GetDropEffect(MJDataObject& data, unsigned keyState) const;
    unsigned Drop(MJDataObject& data, unsigned keyState, int index);

    // MJEditUpdateTarget
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    void OnObserverAttach(ZANFile* file) override;
    void OnObserverDetach(ZANFile* file) override;

    // MJDropTarget
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    void OnDragLeave(MJWnd& window) override;
    unsigned OnDrop(MJWnd& window, MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                    unsigned keyState, MJDrawPoint point) override;

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    // The parent hears of it (MJNM::SetFocus).
    void OnSetFocus(MJWindowHandle previous) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

    void DrawItem(MJDC& dc, const MJDrawRect& rect, int index, unsigned state) override;
    void BeginLeftDrag(int index, MJDrawPoint point) override;
    void SelectionChanged() override;
    void DeleteItemData(int index, std::intptr_t data) override;

private:
    struct Thumbnail;

    void ApplyLayout();
    void Rebuild();
    void InsertInstanceItem(int index);
    void RemoveInstanceItem(int index);
    void FollowTimelineSelection();
    void UpdateToolTips();
    void DrawImage(Thumbnail& thumbnail, std::uint32_t background);
    Thumbnail* ThumbnailOf(int index) const;
    int TextHeight();
    int ItemUnder(MJDrawPoint point) const;

    HLXMainFrame* m_frame; // not owned
    ZANTimeline* m_timeline = nullptr;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    MJToolTip m_toolTip;
    std::vector<std::string> m_toolTipTexts;
    std::uintptr_t m_toolTotal = 0; // the tools added, ids from 1
    int m_updateLock = 0;
};
