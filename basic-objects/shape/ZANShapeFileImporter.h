#pragma once
// Imports a metafile drawing (enhanced, or placeable Windows metafile) as one
// new shape object: each path of the drawing becomes a poly-curve item with
// the pen and brush it was painted with, in twips centred on the object's
// origin. With a timeline the object is also placed on it, centred in the
// movie. The whole import is one undo step, "Import shape"; a file that
// cannot be read changes nothing and says why.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeLineStyle.h"
#include "flash/MJMetaFileConversionVisitor.h"
#include "geometry/MJPoint2D.h"

class MJMetaFile;
class MJWnd;
class ZANFile;
class ZANObjectInstance;
class ZANShapeItemPolyCurve;
class ZANShapeObject;
class ZANTimeline;

class ZANShapeFileImporter : public MJMetaFileConversionVisitor
{
public:
    static constexpr const char* ms_undo_text = "Import shape";
    // The files the open dialog offers.
    static constexpr const char* ms_file_filter =
        "Metafiles (*.emf;*.wmf)|*.emf;*.wmf|All Files (*.*)|*.*||";
    static constexpr const char* ms_unconverted_text =
        "File contained some information that Ondrel could not import";

    // Into the timeline's file, with an instance on the timeline.
    explicit ZANShapeFileImporter(ZANTimeline* timeline);
    // Into the file alone.
    explicit ZANShapeFileImporter(ZANFile* file);
    ~ZANShapeFileImporter() override;

    // Reads the metafile at path and inserts its drawing. False, after a
    // message naming the file and the reason, when nothing was imported.
    bool Import(const MJString& path);
    // The same over a metafile read already; name is the file's name for
    // the messages.
    bool Import(const MJMetaFile& metafile, const MJString& name);

    // What the last import made (empty before, or after a failure).
    ZANShapeObject* GetShapeObject() const { return m_object.Get(); }
    ZANObjectInstance* GetInstance() const { return m_instance.Get(); }

    // The message shown when a file cannot be loaded.
    static MJString LoadFailureText(const MJString& path, const MJString& reason);
    // Where the message boxes go (the main window when null).
    void SetMessageOwner(MJWnd* owner) { m_owner = owner; }

protected:
    void StartShape() override;
    void EndShape() override;
    void SetPen(int style, unsigned long colour, int width) override;
    void SetBrush(int style, unsigned long colour, int hatch) override;
    void MoveToScaled(double x, double y) override;
    void LineToScaled(double x, double y) override;
    void CubicToScaled(double x1, double y1, double x2, double y2, double x3, double y3) override;

private:
    void CloseContour();
    void AddPoint(int kind, double x, double y);
    void Insert();
    void Message(const MJString& text) const;

    ZANTimeline* m_timeline = nullptr;
    ZANFile* m_file = nullptr;
    MJWnd* m_owner = nullptr;
    MJAutoInterface2<ZANShapeObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    ZANShapeItemPolyCurve* m_item = nullptr; // owned by the object's list
    int m_contour = -1;
    ZANShapeLineStyle m_line;
    ZANShapeFillStyle m_fill{false};
    MJGeometry::MJPoint2D m_current;
    MJGeometry::MJPoint2D m_start;
};
