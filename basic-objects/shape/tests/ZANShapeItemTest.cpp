/*
 * Exercises shape items as an undoable, copyable and storable tree of groups and curves. The
 * fixture places a shape whose list holds the squares a, b and c, inserted without a command and
 * so beyond the reach of undo. Tests of editing pass their changes to Run, which commits them as
 * one command on the file's undo list; ItemHints then reads what that command reports when done or
 * undone. The tests of copying, hit testing and reading from a file work on the items directly,
 * with no command.
 */
#include "basic-objects/shape/ZANShapeItem.h"

#include <functional>
#include <string>

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"

namespace
{
using Kind = ZANShapeItemPolyCurve::PointKind;
using Point = ZANShapeItemPolyCurve::Point;
using Hint = ZANShapeObjectItemUpdateHint;

// Makes a square that belongs to no list yet, as one contour of four corners: left 0, top 0 and
// size 100 give (0,0), (100,0), (100,100) and (0,100). The null command means that nothing is
// recorded for undo.
MJAutoPtr2<ZANShapeItem> Square(const char* name, double left, double top, double size)
{
    auto* item = new ZANShapeItemPolyCurve;
    item->SetName(name);
    std::unique_ptr<ZANShapeItemPolyCurve::Contour> contour(
        new ZANShapeItemPolyCurve::Contour{{0, left, top},
                                           {0, left + size, top},
                                           {0, left + size, top + size},
                                           {0, left, top + size}});
    item->InsertContour(0, contour, nullptr, 0);
    return MJAutoPtr2<ZANShapeItem>(item);
}

// Joins the names of the direct children in list order. With one-letter names a single comparison
// therefore checks both which items are present and where: "dac" means d at 0, a at 1 and c at 2.
std::string Names(const ZANShapeItemList& list)
{
    std::string names;
    for (int i = 0; i < list.GetTotalItems(); ++i)
        names += static_cast<const char*>(list.GetItem(i)->GetName());
    return names;
}

class ZANShapeItemTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        m_list = m_shape->GetItemList();
        for (const char* name : {"a", "b", "c"})
        {
            MJAutoPtr2<ZANShapeItem> item = Square(name, 0, 0, 100);
            // The current total as the position appends, so a, b and c land at 0, 1 and 2. With no
            // command to record them, undoing everything a test did leads back to exactly these
            // three.
            m_list->InsertItem(item, m_list->GetTotalItems(), nullptr);
        }
    }

    // One committed command of the file's undo list.
    MJEditor::MJCommand* Run(const std::function<void(MJEditor::MJCommand*)>& change)
    {
        // The owning pointer is handed to the undo list, so the change and the caller both work
        // with the pointer StartCommand returns. It is returned after the commit so that a test
        // can still read the command's hints.
        MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand);
        MJEditor::MJCommand* running = m_file->GetUndoList().StartCommand(command);
        change(running);
        m_file->GetUndoList().CommitCommand(running);
        return running;
    }

    // The shape item hints of the command as they read now: (change, item).
    std::vector<std::pair<int, const ZANShapeItem*>> ItemHints(MJEditor::MJCommand* command,
                                                               bool undone)
    {
        // The command type set here decides the reversed flag GetHint gives back, and GetChange
        // uses that flag to turn a change round: a removal reads as an insertion once undone. The
        // type stays set on the command afterwards.
        MJEditor::MJUpdateHintList& hints = command->GetUpdateHintList();
        hints.SetCommandType(undone ? MJEditor::MJUpdateHintList::CommandTypeUndo
                                    : MJEditor::MJUpdateHintList::CommandTypeRedo);
        std::vector<std::pair<int, const ZANShapeItem*>> read;
        for (int i = 0; i < hints.GetTotalHints(); ++i)
        {
            bool reversed = false;
            const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
            if (const auto* object = dynamic_cast<const ZANObjectUpdateHint*>(hint))
            {
                // Every item hint follows the object's.
                EXPECT_EQ(i % 2, 0);
                static_cast<void>(object);
                continue;
            }
            const auto* item = dynamic_cast<const Hint*>(hint);
            EXPECT_NE(item, nullptr);
            EXPECT_EQ(i % 2, 1);
            // EXPECT_NE records a failure but lets the test run on, so a hint of another type
            // still has to be kept from being dereferenced.
            if (item != nullptr)
                read.emplace_back(item->GetChange(reversed), item->GetItem());
        }
        return read;
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
    ZANShapeItemList* m_list = nullptr;
};
} // namespace

TEST_F(ZANShapeItemTest, InsertRemoveAndReorderUndoAndRedoWithTheirHints)
{
    // Kept to show that an undo brings back this very object and not a copy of it.
    ZANShapeItem* b = m_list->GetItem(1);
    MJEditor::MJCommand* command = Run(
        [&](MJEditor::MJCommand* c)
        {
            MJAutoPtr2<ZANShapeItem> out;
            m_list->RemoveItem(out, 1, c);
            EXPECT_TRUE(out.IsNull()) << "the command keeps the removed item";
            MJAutoPtr2<ZANShapeItem> d = Square("d", 0, 0, 10);
            m_list->InsertItem(d, 0, c);
        });
    EXPECT_EQ(Names(*m_list), "dac");
    const ZANShapeItem* d = m_list->GetItem(0);
    EXPECT_EQ(d->GetParent(), m_list);
    EXPECT_EQ(d->GetShapeObjectPointer(), m_shape.Get());
    const std::vector<std::pair<int, const ZANShapeItem*>> done = {{Hint::ItemRemoved, b},
                                                                   {Hint::ItemInserted, d}};
    EXPECT_EQ(ItemHints(command, false), done);
    // Undoing turns each change into its opposite, but the hints are still read in the order in
    // which the changes were made: b first, then d.
    const std::vector<std::pair<int, const ZANShapeItem*>> undone = {{Hint::ItemInserted, b},
                                                                     {Hint::ItemRemoved, d}};
    EXPECT_EQ(ItemHints(command, true), undone);

    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(Names(*m_list), "abc");
    EXPECT_EQ(m_list->GetItem(1), b);
    m_file->GetUndoList().RedoCommand();
    EXPECT_EQ(Names(*m_list), "dac");

    // c to the front; then the identity, still one recorded step.
    MJReorderMap map(3);
    // The map takes an old position to its new one. From "dac", d goes from 0 to 1, a from 1 to 2
    // and c from 2 to 0, which gives "cda".
    map.SetMap(0, 1);
    map.SetMap(1, 2);
    map.SetMap(2, 0);
    MJEditor::MJCommand* reorder =
        Run([&](MJEditor::MJCommand* c) { m_list->ReorderItems(map, c); });
    EXPECT_EQ(Names(*m_list), "cda");
    // A reorder is told once, with the list itself as the item, and not once for each child that
    // moved.
    const std::vector<std::pair<int, const ZANShapeItem*>> reordered = {
        {Hint::ItemsReordered, m_list}};
    EXPECT_EQ(ItemHints(reorder, false), reordered);
    MJReorderMap identity(3);
    identity.SetIdentity();
    MJEditor::MJCommand* same =
        Run([&](MJEditor::MJCommand* c) { m_list->ReorderItems(identity, c); });
    // The pair is the object's hint and the item's. Since the identity is a command too, the first
    // undo below takes back only that one and leaves "cda"; the second restores "dac".
    EXPECT_EQ(same->GetUpdateHintList().GetTotalHints(), 2);
    EXPECT_EQ(Names(*m_list), "cda");
    m_file->GetUndoList().UndoCommand();
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(Names(*m_list), "dac");
    // The removal of b and the insertion of d share a command, so one more undo takes back both.
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(Names(*m_list), "abc");
}

TEST_F(ZANShapeItemTest, StyleAndTransformationChangesSwapAndSayWhetherNodesChanged)
{
    ZANShapeItem* a = m_list->GetItem(0);
    ZANShapeLineStyle width;
    width.m_mask = ZANShapeLineStyle::PartWidth;
    width.m_width = 40;
    // Set although the mask leaves the colour out, so that a change which ignored the mask would
    // show.
    width.m_colour = 0xFF00FF00u;
    ZANTransformation moved;
    moved.SetTranslation(MJGeometry::MJPoint2D(30, 0));
    MJEditor::MJCommand* command = Run(
        [&](MJEditor::MJCommand* c)
        {
            a->SetLineStyle(width, c);
            a->SetTransformation(moved, c);
        });
    EXPECT_EQ(a->GetLineStyle().m_width, 40);
    EXPECT_EQ(a->GetLineStyle().m_colour, 0xFF000000u) << "only the parts the mask defines";
    EXPECT_EQ(a->GetTransformation(), moved);
    const MJEditor::MJUpdateHintList& hints = command->GetUpdateHintList();
    bool reversed = false;
    // Hints alternate between object and item, so 1 belongs to the line style and 3 to the
    // transformation; the casts rely on that order. A new style counts as a change of the nodes, a
    // new transformation does not.
    EXPECT_TRUE(static_cast<const Hint*>(hints.GetHint(1, reversed))->GetNodesChanged());
    EXPECT_FALSE(static_cast<const Hint*>(hints.GetHint(3, reversed))->GetNodesChanged());
    // Both changes sit in one command, so a single undo restores the width of 100 and the default
    // transformation together.
    m_file->GetUndoList().UndoCommand();
    EXPECT_EQ(a->GetLineStyle().m_width, 100);
    EXPECT_EQ(a->GetTransformation(), ZANTransformation());
}

TEST_F(ZANShapeItemTest, AGroupCopyCopiesEveryDescendantUnderItsNewParents)
{
    MJAutoPtr2<ZANShapeItem> inner(new ZANShapeItemList);
    MJAutoPtr2<ZANShapeItem> leaf = Square("leaf", 0, 0, 5);
    static_cast<ZANShapeItemList*>(inner.Get())->InsertItem(leaf, 0, nullptr);
    // Inserted at 1, the group makes the list a, group, b, c, hence the four items expected of the
    // copy.
    m_list->InsertItem(inner, 1, nullptr);

    MJAutoPtr2<ZANShapeItem> copy;
    m_list->CreateCopy(copy);
    auto* list = dynamic_cast<ZANShapeItemList*>(copy.Get());
    ASSERT_NE(list, nullptr);
    // The copy is in no list yet and so has no parent, while its children already point to it and
    // to the same shape as the originals.
    EXPECT_EQ(list->GetParent(), nullptr);
    ASSERT_EQ(list->GetTotalItems(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NE(list->GetItem(i), m_list->GetItem(i));
        EXPECT_EQ(list->GetItem(i)->GetParent(), list);
        EXPECT_EQ(list->GetItem(i)->GetShapeObjectPointer(), m_shape.Get());
    }
    // One level further down, the leaf must hang under the copied group. A copy that shared the
    // inner group, or left the leaf's parent alone, would fail here.
    const ZANShapeItem* nested = list->GetItem(1)->GetChild(0);
    EXPECT_NE(nested, m_list->GetItem(1)->GetChild(0));
    EXPECT_EQ(nested->GetParent(), list->GetItem(1));
    EXPECT_STREQ(static_cast<const char*>(nested->GetName()), "leaf");
}

TEST_F(ZANShapeItemTest, AnEmptyGroupDrawsNothingIsNeverHitAndHasNoBox)
{
    ZANShapeItemList empty;
    // Starts with values other than the default, so that the call can be seen to reset it.
    MJDrawRect exact(1, 2, 3, 4);
    EXPECT_EQ(empty.GetUntransformedBoundingRect(&exact), MJDrawRect());
    EXPECT_EQ(exact, MJDrawRect());
    EXPECT_FALSE(empty.HitTest(MJDrawPoint(0, 0)));
    // A group of squares is hit through its children's transformations.
    ZANTransformation moved;
    moved.SetTranslation(MJGeometry::MJPoint2D(1000, 0));
    // The third square now covers x from 1000 to 1100, so (1050, 50) hits it, while (500, 50)
    // falls in the gap after the other two, which end at 100.
    m_list->GetItem(2)->SetTransformation(moved, nullptr);
    EXPECT_TRUE(m_list->HitTest(MJDrawPoint(1050, 50)));
    EXPECT_FALSE(m_list->HitTest(MJDrawPoint(500, 50)));
}

TEST_F(ZANShapeItemTest, RecordsReadOldMatricesAndUnknownTypesAndComeBackWhole)
{
    const std::string path = m_folder.Join("items.mjf");
    {
        ZANStructuredFile file(nullptr);
        ASSERT_TRUE(
            file.OpenWrite(path.c_str(), nullptr, ZANStructuredFile::ms_basic_editor_version));
        // A group of three: a rotated and scaled matrix, an unknown type 7,
        // and a damaged matrix folder.
        ZANStructuredFolder group(file, 0);
        {
            // The inner braces end the header, and the matrix folder within it, before the number
            // of items is written to the group's folder.
            ZANStructuredFolder header(file, 0);
            file.WriteString("root");
            ZANShapeLineStyle().Write(&file);
            ZANShapeFillStyle().Write(&file);
            ZANStructuredFolder matrix(file, 0);
            for (double v : {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0})
                file.WriteDouble(v);
        }
        file.WriteInt(3);
        // Writes one item as a folder with its type first. For type 7 a lone value follows instead
        // of a record, which gives the reader content it has no class for.
        const auto item = [&](int type, const std::vector<double>& matrix)
        {
            ZANStructuredFolder typed(file, 0);
            file.WriteInt(type);
            if (type == 7)
            {
                file.WriteInt(123);
                return;
            }
            ZANStructuredFolder record(file, 0);
            {
                ZANStructuredFolder header(file, 0);
                file.WriteString("item");
                ZANShapeLineStyle().Write(&file);
                ZANShapeFillStyle().Write(&file);
                ZANStructuredFolder values(file, 0);
                for (double v : matrix)
                    file.WriteDouble(v);
            }
            file.WriteInt(0);
        };
        // The values go row by row: (1, 0) becomes x = 0*1 - 2*0 + 10 = 10 and y = 2*1 + 0*0 + 20
        // = 22, as checked below.
        item(1, {0.0, -2.0, 10.0, 2.0, 0.0, 20.0, 0.0, 0.0, 1.0});
        item(7, {});
        item(1, {1.0, 0.0});
        file.Close();
    }
    ZANStructuredFile file(nullptr);
    ASSERT_TRUE(file.OpenRead(path.c_str(), nullptr));
    ZANShapeItemList read;
    read.ReadItem(&file);
    ASSERT_EQ(read.GetTotalItems(), 3);
    const MJGeometry::MJPoint2D p =
        read.GetItem(0)->GetTransformation().GetTransformation2D().Transform({1.0, 0.0});
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 22.0, 1e-9);
    // An unknown type is not dropped but read as a curve without contours, so the items after it
    // keep their positions.
    auto* unknown = dynamic_cast<ZANShapeItemPolyCurve*>(read.GetItem(1));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetTotalContours(), 0);
    // Two values instead of nine leave the default transformation, and the name written ahead of
    // them survives. That this item reads properly also shows that the unknown one before it was
    // passed over whole.
    EXPECT_EQ(read.GetItem(2)->GetTransformation(), ZANTransformation());
    EXPECT_STREQ(static_cast<const char*>(read.GetItem(2)->GetName()), "item");
}
