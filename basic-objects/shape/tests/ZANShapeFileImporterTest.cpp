/*
 * Builds small enhanced metafiles record by record, imports them into a movie, and checks the
 * shape items, styles, undo steps and message boxes that result. The fixture supplies a 550 x 400
 * movie and a dialog script, which has to be in place before an import raises a message box. Each
 * test writes its bytes to a file in the test folder and hands the path to an importer built on
 * either a timeline or a whole file. Results are then read from two sides: the importer's own
 * getters, and the movie's object, instance and undo counts.
 */
#include "basic-objects/shape/ZANShapeFileImporter.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANUndoList.h"
#include "gfx/MJMetaFile.h"
#include "gfx/tests/MJMetaFileTestWriter.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/MJOSFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace
{
// Record type numbers of the enhanced metafile format. They are written into the test files as
// they stand, so a changed value turns the record into a different one; the order of the names is
// free.
enum : uint32_t
{
    kPolyline = 4,
    kSetBkMode = 18,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kRectangle = 43,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kStrokeAndFillPath = 63,
    kMoveTo = 27,
    kLineTo = 54,
};

// 1000 x 500 pixels at 96 dots per inch.
MJTestEnhancedMetaFile Drawing()
{
    // The frame is in hundredths of a millimetre: 26458 / 2540 * 96 is 1000 pixels across and
    // 13229 / 2540 * 96 is 500 down, after rounding. The expected coordinates below depend on this
    // size, since the importer centres the drawing by it.
    return MJTestEnhancedMetaFile(0, 0, 26458, 13229);
}

// "kind@x,y" of an item's points, contour by contour.
std::string Points(const ZANShapeItemPolyCurve& curve)
{
    // Coordinates are rounded to whole numbers, so tiny floating-point differences don't break the
    // exact string compares. The number before the @ is the point's type: 0 for the plain points
    // expected below, 6 for the one that leaves a figure open. A contour without points still
    // shows as "[]".
    std::string text;
    for (int c = 0; c < curve.GetTotalContours(); ++c)
    {
        text += "[";
        for (int i = 0; i < curve.GetTotalPoints(c); ++i)
        {
            const auto& p = curve.GetPoint(c, i);
            text += (i ? " " : "") + std::to_string(p.type) + "@" +
                    std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
        }
        text += "]";
    }
    return text;
}

class ZANShapeFileImporterTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use m_file.
        ZANBasicObjectsTest::SetUp();
        MJDialogService::SetScript(&m_script);
        // The properties are read, altered and written back, so those other than width and height
        // keep their values. The centring test relies on 550 x 400.
        ZANMovieProperties properties = m_file->GetMovieProperties();
        properties.SetMovieWidth(550);
        properties.SetMovieHeight(400);
        m_file->SetMovieProperties(properties, nullptr);
    }
    void TearDown() override
    {
        // The service holds a pointer to m_script, a member of this fixture, so it is detached
        // before the fixture is destroyed.
        MJDialogService::SetScript(nullptr);
        ZANBasicObjectsTest::TearDown();
    }
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = m_folder.Join(name);
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is handed to an importer. Binary mode keeps newline bytes in the
        // records from being translated.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    ZANShapeItemPolyCurve* Item(ZANShapeObject* object, int index)
    {
        // Gives null when the item is of another type. The tests dereference the result directly,
        // so they check the item count first and rely on the importer making poly-curves.
        return dynamic_cast<ZANShapeItemPolyCurve*>(object->GetItemList()->GetItem(index));
    }
    // The index moves on by one per executed command, so the newest command is at Steps() - 1.
    int Steps() { return m_file->GetUndoList().GetCurrentCommandIndex(); }

    MJDialogScript m_script;
};

// Paths as poly-curve items: a figure back at its start is closed, one that
// stops short ends with an open-end point.
TEST_F(ZANShapeFileImporterTest, PathsBecomePolyCurves)
{
    // Both figures share the corners (0, 0) to (100, 50). The rectangle closes on itself, while
    // the polyline stops at (0, 10), ten pixels short of its start, which is what tells a closed
    // figure from an open one here.
    const std::string path =
        Write("paths.emf", Drawing()
                               .Record(kRectangle, {0, 0, 100, 50})
                               .Poly(kPolyline, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 10}})
                               .Bytes());
    ZANShapeFileImporter importer(m_timeline);
    ASSERT_TRUE(importer.Import(MJString(path.c_str())));
    ZANShapeObject* object = importer.GetShapeObject();
    ASSERT_NE(object, nullptr);
    // Each drawing record gives an item of its own, in record order. This has to stop the test on
    // failure, because the items are fetched by index next.
    ASSERT_EQ(object->GetItemList()->GetTotalItems(), 2);
    // Twips, centred: 1000 x 500 pixels over (-10000, -5000) to (10000, 5000).
    EXPECT_EQ(Points(*Item(object, 0)),
              "[0@-10000,-5000 0@-8000,-5000 0@-8000,-4000 0@-10000,-4000]");
    // One pixel is 20 twips and the origin is the drawing's middle. The last point (0, 10) becomes
    // x = 0 * 20 - 10000 and y = 10 * 20 - 5000 = -4800, and its type 6 marks the open end.
    EXPECT_EQ(Points(*Item(object, 1)),
              "[0@-10000,-5000 0@-8000,-5000 0@-8000,-4000 0@-10000,-4000 6@-10000,-4800]");
    EXPECT_TRUE(m_script.GetMessageBoxes().empty());
}

// A null pen gives no line, a hollow brush no fill; changes inside a path
// reach that path's item.
TEST_F(ZANShapeFileImporterTest, PensAndBrushesBecomeStyles)
{
    // A create record begins with the handle that a later select record uses; creating alone
    // changes nothing. A pen then has style, width x and y, and colour; a brush has style, colour
    // and hatch. Pen style 5 is the null pen and brush style 1 the hollow brush, while 0 is solid
    // for both. The second rectangle repeats the first one's box, so only the styles differ
    // between them.
    const std::string path = Write("styles.emf", Drawing()
                                                     .Record(kCreatePen, {1, 5, 0, 0, 0})
                                                     .Record(kSelectObject, {1})
                                                     .Record(kCreateBrush, {2, 0, 0x0000FF, 0})
                                                     .Record(kSelectObject, {2})
                                                     .Record(kRectangle, {0, 0, 10, 10})
                                                     .Record(kCreatePen, {3, 0, 2, 0, 0x00FF00})
                                                     .Record(kSelectObject, {3})
                                                     .Record(kCreateBrush, {4, 1, 0, 0})
                                                     .Record(kSelectObject, {4})
                                                     .Record(kRectangle, {0, 0, 10, 10})
                                                     .Record(kBeginPath, {})
                                                     .Record(kMoveTo, {0, 0})
                                                     .Record(kLineTo, {10, 0})
                                                     .Record(kLineTo, {10, 10})
                                                     .Record(kCloseFigure, {})
                                                     .Record(kCreateBrush, {5, 0, 0x00FFFF, 0})
                                                     .Record(kSelectObject, {5})
                                                     .Record(kEndPath, {})
                                                     .Record(kStrokeAndFillPath, {0, 0, 0, 0})
                                                     .Bytes());
    ZANShapeFileImporter importer(m_timeline);
    ASSERT_TRUE(importer.Import(MJString(path.c_str())));
    ZANShapeObject* object = importer.GetShapeObject();
    // Two rectangles and one path. The path's own records give no items by themselves; the
    // stroke-and-fill record turns them into a single one.
    ASSERT_EQ(object->GetItemList()->GetTotalItems(), 3);
    const ZANShapeItem* first = Item(object, 0);
    EXPECT_EQ(first->GetLineStyle().m_style, ZANShapeLineStyle::StyleNone);
    EXPECT_EQ(first->GetFillStyle().GetKind(), ZANShapeFillStyle::KindSolid);
    // Metafile colours are 0x00BBGGRR. The importer keeps that channel order and adds full alpha,
    // so red 0x0000FF becomes 0xFF0000FF.
    EXPECT_EQ(first->GetFillStyle().m_solid, 0xFF0000FFu);
    const ZANShapeItem* second = Item(object, 1);
    EXPECT_EQ(second->GetLineStyle().m_style, ZANShapeLineStyle::StyleSolid);
    EXPECT_EQ(second->GetLineStyle().m_colour, 0xFF00FF00u);
    EXPECT_EQ(second->GetFillStyle().GetKind(), ZANShapeFillStyle::KindNone);
    // The brush chosen inside the path is the path's.
    const ZANShapeItem* third = Item(object, 2);
    EXPECT_EQ(third->GetFillStyle().GetKind(), ZANShapeFillStyle::KindSolid);
    // Yellow from brush 5, which was selected after the figure was closed but before the path
    // ended. Using the brush that was current at the start of the path would give the hollow one,
    // and so no fill.
    EXPECT_EQ(third->GetFillStyle().m_solid, 0xFF00FFFFu);
}

// One "Import shape" step; with a timeline the instance is centred in the
// movie, without one only the definition is added. Undo takes it all away.
TEST_F(ZANShapeFileImporterTest, OneUndoStepWithTheInstanceCentred)
{
    const std::string path =
        Write("square.emf", Drawing().Record(kRectangle, {0, 0, 100, 100}).Bytes());
    // Counted just before the import, so commands run by the set-up don't matter.
    const int before = Steps();
    ZANShapeFileImporter importer(m_timeline);
    ASSERT_TRUE(importer.Import(MJString(path.c_str())));
    EXPECT_EQ(Steps(), before + 1);
    // The description belongs to the step just made, hence the index one below the current one.
    EXPECT_STREQ(static_cast<const char*>(m_file->GetUndoList().GetCommandDescription(Steps() - 1)),
                 "Import shape");
    EXPECT_EQ(m_file->GetTotalObjects(), 1);
    ASSERT_EQ(m_timeline->GetTotalObjectInstances(), 1);
    ZANObjectInstance* instance = importer.GetInstance();
    ASSERT_NE(instance, nullptr);
    // The instance's box is the movie's centre.
    const MJDrawRect box = importer.GetShapeObject()->GetBoundingRectTwips();
    // An instance's position is the translation of its first effect's first placement. It moves
    // the shape's own origin, not the middle of its box.
    const MJGeometry::MJPoint2D at =
        instance->GetEffect(0)->GetPlacement(0)->GetTransformation().GetTranslation();
    // The square lies in the drawing's top left corner, so its points run from -10000 to -8000
    // across and -5000 to -3000 down, with the middle at (-9000, -4000). To bring that to the
    // movie's centre (5500, 4000) the translation must be about (14500, 8000). One twip of slack
    // allows for rounding.
    EXPECT_NEAR(at.x + box.left + box.Width() / 2.0, 550 * 20 / 2, 1.0);
    EXPECT_NEAR(at.y + box.top + box.Height() / 2.0, 400 * 20 / 2, 1.0);
    // A single undo has to remove both the definition and its instance. The importer's pointers
    // are not used after this.
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(m_file->GetTotalObjects(), 0);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), 0);

    // Taken afresh, because the undo above has moved the index.
    const int beforeFile = Steps();
    ZANShapeFileImporter definitionOnly(m_file.get());
    ASSERT_TRUE(definitionOnly.Import(MJString(path.c_str())));
    EXPECT_EQ(Steps(), beforeFile + 1);
    EXPECT_EQ(m_file->GetTotalObjects(), 1);
    EXPECT_EQ(m_timeline->GetTotalObjectInstances(), 0);
    EXPECT_EQ(definitionOnly.GetInstance(), nullptr);
}

// A file that cannot be loaded: the message names the file (its name and
// extension) and the reader's reason, and nothing is made; records the importer cannot convert are
// reported and the rest imported.
TEST_F(ZANShapeFileImporterTest, FailuresAreReported)
{
    // A complete drawing, of which the first half serves as the truncated file.
    const std::string good = Drawing().Record(kRectangle, {0, 0, 10, 10}).Bytes();
    // Four ways to fail: no such file, a folder under that name, a drawing cut short, and text
    // that is no metafile at all. For the folder, the comma expression creates it first and then
    // yields its path.
    const struct
    {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing.emf", m_folder.Join("missing.emf")},
        {"folder.emf",
         (MJOSFile::CreateFolder(m_folder.Join("folder.emf")), m_folder.Join("folder.emf"))},
        {"cut.emf", Write("cut.emf", good.substr(0, good.size() / 2))},
        {"text.wmf", Write("text.wmf", "not a drawing at all")},
    };
    for (const auto& row : cases)
    {
        // The answer is queued before the import, since the message box is raised while Import
        // runs.
        m_script.AnswerMessageBox(MJID::OK);
        const int before = Steps();
        ZANShapeFileImporter importer(m_timeline);
        EXPECT_FALSE(importer.Import(MJString(row.path.c_str()))) << row.name;
        ASSERT_FALSE(m_script.GetMessageBoxes().empty());
        // The newest message is the one from this pass of the loop.
        const std::string text = m_script.GetMessageBoxes().back().text;
        // A search from the end that may start no later than position 0 matches only a prefix, so
        // the message has to begin with this text.
        EXPECT_EQ(text.rfind(std::string("Could not load meta file '") + row.name + "': ", 0), 0u)
            << text;
        // The length of the fixed text plus the name is that of the message with an empty reason.
        // Being longer proves that a reason follows, without tying the test to its wording.
        EXPECT_GT(text.size(), std::string("Could not load meta file '': ").size() +
                                   std::string(row.name).size())
            << text;
        // A failed import must leave no trace, neither an undo step nor an object.
        EXPECT_EQ(Steps(), before) << row.name;
        EXPECT_EQ(m_file->GetTotalObjects(), 0) << row.name;
    }

    m_script.AnswerMessageBox(MJID::OK);
    // The background mode record is one the importer can't convert. It comes first, so the
    // rectangle after it also shows that reading goes on past such a record.
    const std::string partly = Write(
        "partly.emf", Drawing().Record(kSetBkMode, {1}).Record(kRectangle, {0, 0, 10, 10}).Bytes());
    ZANShapeFileImporter importer(m_timeline);
    EXPECT_TRUE(importer.Import(MJString(partly.c_str())));
    // Import returns true here although a message was shown, so callers can't take a message box
    // as a sign of failure.
    EXPECT_EQ(m_script.GetMessageBoxes().back().text, ZANShapeFileImporter::ms_unconverted_text);
    EXPECT_EQ(m_file->GetTotalObjects(), 1);
    EXPECT_EQ(importer.GetShapeObject()->GetItemList()->GetTotalItems(), 1);
}

} // namespace
