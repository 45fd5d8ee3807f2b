/*
 * Turns a metafile into one shape object and inserts it in the file, with an instance on the
 * timeline if there is one. Import sizes the drawing, resets the working state and calls Visit,
 * whose callbacks append poly-curve items to m_object. Drawing calls are ignored until StartShape
 * has opened an item, while pens and brushes are remembered for the next one. Insert runs last, so
 * the object is complete before it joins the file.
 */
#include "basic-objects/shape/ZANShapeFileImporter.h"

#include <climits>
#include <cmath>
#include <string>

#include "basic-objects/shape/ZANHeldInstance.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "gfx/MJMetaFile.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIApp.h"

namespace
{
// These values go straight into Point::type. A line or cubic kind marks the point its segment
// leaves from, not the one it reaches; the end comes from the next point or from kKindOpenEnd.
constexpr int kKindLine = 0;
constexpr int kKindCubic = 3;
constexpr int kKindControl1 = 4;
constexpr int kKindControl2 = 5;
constexpr int kKindOpenEnd = 6;

// The file's name and extension, without its folder.
std::string ShownName(const MJString& path)
{
    const std::string whole = static_cast<const char*>(path);
    const std::size_t slash = whole.find_last_of("/\\");
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

// The object's name: the type's, numbered as the file gives it.
constexpr const char* kTypeName = "Shape";
} // namespace

// A null timeline leaves m_file null too, and Import then returns false without a message.
ZANShapeFileImporter::ZANShapeFileImporter(ZANTimeline* timeline)
    : m_timeline(timeline), m_file(timeline != nullptr ? timeline->GetFile() : nullptr)
{
}

ZANShapeFileImporter::ZANShapeFileImporter(ZANFile* file) : m_file(file) {}

ZANShapeFileImporter::~ZANShapeFileImporter() = default;

MJString ZANShapeFileImporter::LoadFailureText(const MJString& path, const MJString& reason)
{
    std::string text = "Could not load meta file '" + ShownName(path) + "'";
    if (reason.GetLength() != 0)
        text += ": " + std::string(static_cast<const char*>(reason));
    return MJString(text.c_str());
}

void ZANShapeFileImporter::Message(const MJString& text) const
{
    MJDialogService::MessageBox(m_owner, static_cast<const char*>(text),
                                static_cast<const char*>(MJUIApp::GetProgramTitle()),
                                MJMB::OK | MJMB::IconExclamation);
}

bool ZANShapeFileImporter::Import(const MJString& path)
{
    MJMetaFile metafile;
    if (!metafile.Load(path))
    {
        Message(LoadFailureText(path, metafile.GetError()));
        return false;
    }
    return Import(metafile, path);
}

bool ZANShapeFileImporter::Import(const MJMetaFile& metafile, const MJString& name)
{
    // Both results are dropped before the checks, so a refusal below leaves nothing of an earlier
    // import.
    m_object = MJAutoInterface2<ZANShapeObject>();
    m_instance = MJAutoInterface2<ZANObjectInstance>();
    if (m_file == nullptr)
        return false;

    // The drawing in twips, centred on the origin; one too large for the
    // stage's whole-number coordinates is refused.
    const double halfWidth = 20.0 * metafile.GetWidth() / 2.0;
    const double halfHeight = 20.0 * metafile.GetHeight() / 2.0;
    // A width of 100 gives a half width of 1000 twips. At this limit the full width is about half
    // of INT_MAX, so right minus left still fits an int. The negated comparison refuses a NaN as
    // well.
    constexpr double kLimit = INT_MAX / 4;
    if (!(std::fabs(halfWidth) <= kLimit && std::fabs(halfHeight) <= kLimit))
    {
        Message(MJString(("The drawing in '" + ShownName(name) +
                          "' is too large for the stage and was not imported")
                             .c_str()));
        return false;
    }

    m_object = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
    m_object->SetObjectName(m_file->GetNewObjectName(MJString(kTypeName), false), nullptr);
    // One importer can run several imports, so the state starts afresh; otherwise the last pen of
    // one drawing could style the first shape of the next.
    m_item = nullptr;
    m_contour = -1;
    m_line = ZANShapeLineStyle();
    m_fill = ZANShapeFillStyle(false);

    const int w = static_cast<int>(std::trunc(halfWidth));
    const int h = static_cast<int>(std::trunc(halfHeight));
    SetScalingRect(MJRect(-w, -h, w, h));
    Visit(metafile);
    EndShape();
    if (GetTotalUnconverted() > 0)
        Message(MJString(ms_unconverted_text));
    Insert();
    return true;
}

void ZANShapeFileImporter::Insert()
{
    ZANUndoList& undo = m_file->GetUndoList();
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    holder->SetDescription(ms_undo_text);
    // Both insertions take this one command, so a single undo removes object and instance
    // together.
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    m_file->InsertObject(MJAutoInterface2<ZANObject>(m_object), m_file->GetTotalObjects(), command);
    if (m_timeline != nullptr)
    {
        // Centred in the movie: the movie's box in twips less the object's.
        const MJDrawRect movie = m_timeline->GetMovieBoundingRect();
        const MJDrawRect box = m_object->GetBoundingRectTwips();
        // The sums use long long because 20 times a movie coordinate may pass the int range. With
        // a movie from 0 to 550, 11000 twips wide, and a box from -1000 to 1000, x is 0 + (11000 -
        // 2000) / 2 + 1000 = 5500, the middle.
        const long long x = 20LL * movie.left +
                            (20LL * movie.Width() - static_cast<long long>(box.Width())) / 2 -
                            box.left;
        const long long y = 20LL * movie.top +
                            (20LL * movie.Height() - static_cast<long long>(box.Height())) / 2 -
                            box.top;
        const MJString name = m_file->GetNewInstanceName(
            MJString(kTypeName), m_timeline, MJAutoInterface2<ZANObject>(m_object), false);
        m_instance = ZANInsertHeldInstance(
            *m_timeline, MJAutoInterface2<ZANObject>(m_object), name,
            MJGeometry::MJPoint2D(static_cast<double>(x), static_cast<double>(y)), command);
    }
    undo.CommitCommand(command);
}

void ZANShapeFileImporter::StartShape()
{
    // An item already open is kept, so repeated calls go on filling the same one until EndShape.
    if (m_item != nullptr || !m_object)
        return;
    auto* item = new ZANShapeItemPolyCurve;
    MJAutoPtr2<ZANShapeItem> holder(item);
    ZANShapeItemList* list = m_object->GetItemList();
    list->InsertItem(holder, list->GetTotalItems(), nullptr);
    m_item = item;
    m_contour = -1;
    // The pen and brush may have been set before the shape began, so the remembered ones are
    // applied here.
    m_item->SetFillStyle(m_fill, nullptr);
    m_item->SetLineStyle(m_line, nullptr);
}

void ZANShapeFileImporter::EndShape()
{
    if (m_item == nullptr)
        return;
    CloseContour();
    m_item = nullptr;
    m_contour = -1;
}

void ZANShapeFileImporter::SetPen(int style, unsigned long colour, int width)
{
    m_line.m_style =
        style == PenStyleNull ? ZANShapeLineStyle::StyleNone : ZANShapeLineStyle::StyleSolid;
    m_line.m_colour = static_cast<std::uint32_t>(colour) | 0xFF000000u;
    m_line.m_width = width;
    m_line.m_mask |=
        ZANShapeLineStyle::PartStyle | ZANShapeLineStyle::PartWidth | ZANShapeLineStyle::PartColour;
    // A change in mid-shape restyles the whole open item, so it keeps the last pen set before
    // EndShape.
    if (m_item != nullptr)
        m_item->SetLineStyle(m_line, nullptr);
}

// The hatch argument is ignored: a brush that is not hollow becomes a solid, opaque fill of its
// colour.
void ZANShapeFileImporter::SetBrush(int style, unsigned long colour, int)
{
    ZANShapeFillStyle fill(false);
    if (style != BrushStyleHollow)
    {
        const std::uint32_t solid = static_cast<std::uint32_t>(colour) | 0xFF000000u;
        fill.Set(ZANShapeFillStyle::KindSolid, &solid, nullptr, nullptr, nullptr, nullptr);
    }
    else
        fill.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_fill = fill;
    if (m_item != nullptr)
        m_item->SetFillStyle(m_fill, nullptr);
}

void ZANShapeFileImporter::CloseContour()
{
    if (m_item == nullptr || m_contour < 0)
        return;
    // A contour counts as closed when it ends exactly on its start. Moving to (0,0) with lines to
    // (10,0) and (10,10) stores line (0,0), line (10,0) and open end (10,10); a further line back
    // to (0,0) stores line (10,10) and no open end.
    if (m_current.x != m_start.x || m_current.y != m_start.y)
        AddPoint(kKindOpenEnd, m_current.x, m_current.y);
    m_contour = -1;
}

void ZANShapeFileImporter::AddPoint(int kind, double x, double y)
{
    if (m_item == nullptr)
        return;
    if (m_contour < 0)
    {
        // A segment with no move before it starts its contour where the
        // drawing stands.
        m_contour = m_item->AddContour(nullptr);
        m_start = m_current;
    }
    ZANShapeItemPolyCurve::Point point;
    point.type = kind;
    point.x = x;
    point.y = y;
    m_item->InsertPoints(m_contour, m_item->GetTotalPoints(m_contour), &point, 1, nullptr, 0);
}

void ZANShapeFileImporter::MoveToScaled(double x, double y)
{
    if (m_item == nullptr)
        return;
    // The old contour is closed first because CloseContour takes m_current as its end point.
    CloseContour();
    m_contour = m_item->AddContour(nullptr);
    m_current = MJGeometry::MJPoint2D(x, y);
    m_start = m_current;
}

void ZANShapeFileImporter::LineToScaled(double x, double y)
{
    if (m_item == nullptr)
        return;
    // The point being left is stored before m_current moves on; AddPoint may also need m_current
    // as the start of a new contour.
    AddPoint(kKindLine, m_current.x, m_current.y);
    m_current = MJGeometry::MJPoint2D(x, y);
}

void ZANShapeFileImporter::CubicToScaled(double x1, double y1, double x2, double y2, double x3,
                                         double y3)
{
    if (m_item == nullptr)
        return;
    AddPoint(kKindCubic, m_current.x, m_current.y);
    AddPoint(kKindControl1, x1, y1);
    AddPoint(kKindControl2, x2, y2);
    m_current = MJGeometry::MJPoint2D(x3, y3);
}
