/*
 * Runs the edit action templates against a small Model whose private callbacks do the real work on
 * its value, properties, pieces, shapes and letters. An action holds whatever is currently not in
 * the model, and Do and Undo exchange the two, so the tests check both sides after each step. Some
 * tests drive an action directly; others commit it through an undo list, to see who owns an item
 * and who cleans it up once the history is dropped.
 */
#include "basic/MJEditActionTemplates.h"

#include "MJEditTestDoubles.h"
#include "MJUTIL/MJReferenceClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using EditTest::NewCommand;
using EditTest::RecordingUndoList;
using MJEditor::MJCommand;
using MJEditor::MJEditAction;

namespace
{
// A counted item of the model; CleanUp cuts its (pretend) back references.
class Piece : public MJReferenceClass2
{
public:
    explicit Piece(std::string name) : m_name(std::move(name)) {}
    void CleanUp() { ++m_clean_ups; }
    std::string m_name;
    int m_clean_ups = 0;
};

// A single-owner item.
class Shape
{
public:
    // The reference to the caller's counter lets a test see exactly when ownership ended in
    // destruction.
    Shape(std::string name, int& destroyed) : m_name(std::move(name)), m_destroyed(destroyed) {}
    ~Shape() { ++m_destroyed; }
    std::string m_name;
    int& m_destroyed;
};

struct Properties
{
    int width = 0;
};

// The owner whose data the actions change; its callbacks are private.
class Model : public MJReferenceClass2
{
public:
    int m_value = 0;
    MJAutoPtr2<Properties> m_properties{new Properties};
    std::vector<MJAutoInterface2<Piece>> m_pieces;
    std::vector<MJAutoPtr2<Shape>> m_shapes;
    std::vector<std::string> m_letters;

    std::string Pieces() const
    {
        std::string names;
        for (const auto& piece : m_pieces)
            names += piece->m_name;
        return names;
    }
    std::string Letters() const
    {
        std::string letters;
        for (const auto& letter : m_letters)
            letters += letter;
        return letters;
    }

private:
    // The callbacks below are private, so each action template needs friendship to call them.
    template <typename, typename> friend class MJEditor::MJSetEditAction;
    template <typename, typename> friend class MJEditor::MJSwapEditAction;
    template <typename, typename, typename> friend class MJEditor::MJInsertRemoveEditAction;
    template <typename, typename, typename> friend class MJEditor::MJChangeEditAction;
    template <typename, typename> friend class MJEditor::MJReorderEditAction;

    void SetEditActionGet(int& value) const { value = m_value; }
    void SetEditActionSet(int value) { m_value = value; }

    void SwapEditActionSwap(MJAutoPtr2<Properties>& properties)
    {
        // Both objects are detached before either holder is reset, so neither is destroyed during
        // the exchange.
        Properties* mine = m_properties.Detach();
        m_properties.Reset(properties.Detach());
        properties.Reset(mine);
    }

    void InsertRemoveEditActionInsert(MJAutoInterface2<Piece> piece, int index)
    {
        // An index equal to the size appends, as when b goes in at 1 behind a.
        m_pieces.insert(m_pieces.begin() + index, piece);
    }
    void InsertRemoveEditActionRemove(MJAutoInterface2<Piece>& piece, int index)
    {
        // The caller's holder takes its reference before the erase drops the model's, so the piece
        // cannot die in between.
        piece = m_pieces[static_cast<size_t>(index)];
        m_pieces.erase(m_pieces.begin() + index);
    }
    void InsertRemoveEditActionInsert(MJAAutoPtrTransfer<Shape>& shape, int index)
    {
        MJAutoPtr2<Shape> holder;
        // A shape has a single owner, so it moves from the transfer object to a local holder and
        // from there into the vector.
        shape.Give(holder);
        m_shapes.insert(m_shapes.begin() + index, std::move(holder));
    }
    void InsertRemoveEditActionRemove(MJAAutoPtrTransfer<Shape>& shape, int index)
    {
        // Take moves the shape out first; the erase then removes an empty holder and destroys no
        // shape.
        shape.Take(m_shapes[static_cast<size_t>(index)]);
        m_shapes.erase(m_shapes.begin() + index);
    }

    void ChangeEditActionChange(MJAutoInterface2<Piece>& piece, int index)
    {
        // After the swap the action holds the old piece, which is what the opposite step has to
        // put back.
        std::swap(piece, m_pieces[static_cast<size_t>(index)]);
    }
    // The by-value form, over the letters.
    std::string ChangeEditActionChange(std::string letter, int index)
    {
        // The letter came in by value, so the old one has to be returned for the action to store
        // it.
        std::swap(letter, m_letters[static_cast<size_t>(index)]);
        return letter;
    }

    void ReorderEditActionReorder(const MJReorderMap& map, const std::string*)
    {
        std::vector<std::string> reordered(m_letters.size());
        // GetMap(i) is the new position of the item now at i. It must give each position exactly
        // once, or a letter is overwritten and a slot stays empty.
        for (int i = 0; i < map.GetSize(); ++i)
            reordered[static_cast<size_t>(map.GetMap(i))] = m_letters[static_cast<size_t>(i)];
        m_letters = std::move(reordered);
    }
    // Differs from the overload above only in the type of its unused pointer, by which an owner
    // with several lists tells them apart.
    void ReorderEditActionReorder(const MJReorderMap&, const Piece*)
    {
        ADD_FAILURE() << "the item type picks the list";
    }
};

using SetValue = MJEditor::MJSetEditAction<Model*, int>;
using SetValueCounted = MJEditor::MJSetEditAction<MJAutoInterface2<Model>, int>;
using SwapProperties = MJEditor::MJSwapEditAction<Model*, Properties>;
using InsertRemovePiece = MJEditor::MJInsertRemoveEditAction<Model*, MJAutoInterface2<Piece>, int>;
using InsertRemoveShape =
    MJEditor::MJInsertRemoveEditAction<Model*, MJAAutoPtrTransfer<Shape>, int>;
using ChangePiece = MJEditor::MJChangeEditAction<Model*, MJAutoInterface2<Piece>, int>;
using ChangeLetter = MJEditor::MJChangeEditAction<Model*, std::string, int>;
using ReorderLetters = MJEditor::MJReorderEditAction<Model*, std::string>;

MJAutoInterface2<Piece> NewPiece(const char* name)
{
    return MJAutoInterface2<Piece>(new Piece(name));
}

class MJEditActionTemplatesTest : public ::testing::Test
{
protected:
    // Runs the action in a committed command of the undo list.
    bool Commit(MJEditAction* action)
    {
        auto holder = NewCommand("Edit");
        MJCommand* command = list.StartCommand(holder);
        MJAutoPtr2<MJEditAction> owned(action);
        // The command is committed even if the action failed; the result is kept aside so that the
        // test can assert on it.
        const bool done = command->InsertDo(owned);
        list.CommitCommand(command);
        return done;
    }

    // Members are destroyed in reverse order, so the list and its actions go before the model they
    // point to.
    Model model;
    RecordingUndoList list;
};
} // namespace

TEST_F(MJEditActionTemplatesTest, SetExchangesTheValue)
{
    model.m_value = 3;
    SetValue action(&model, 5);
    ASSERT_TRUE(action.Do());
    EXPECT_EQ(5, model.m_value);
    // The action now holds the old 3, so Undo can exchange once more and gets its 5 back for a
    // later redo.
    EXPECT_EQ(3, action.GetValue());
    ASSERT_TRUE(action.Undo());
    EXPECT_EQ(3, model.m_value);
    EXPECT_EQ(5, action.GetValue());
}

TEST_F(MJEditActionTemplatesTest, SetWithACountedOwnerThroughTheUndoList)
{
    auto* counted = new Model;
    MJAutoInterface2<Model> owner(counted);
    ASSERT_TRUE(Commit(new SetValueCounted(owner, 8)));
    EXPECT_EQ(8, counted->m_value);
    // One reference is the test's and one the action's, so the history keeps the model alive until
    // it is cleared.
    EXPECT_EQ(2, counted->MJReferenceClassCount());
    list.UndoCommand();
    EXPECT_EQ(0, counted->m_value);
    list.RedoCommand();
    EXPECT_EQ(8, counted->m_value);
    list.ClearUndoList();
    EXPECT_EQ(1, counted->MJReferenceClassCount());
}

TEST_F(MJEditActionTemplatesTest, SwapExchangesThePropertiesObject)
{
    // The raw pointers let the test check that the objects themselves change places and are not
    // copied.
    Properties* original = model.m_properties.Get();
    MJAutoPtr2<Properties> fresh(new Properties{42});
    Properties* replacement = fresh.Get();
    SwapProperties action(&model, fresh);
    EXPECT_TRUE(fresh.IsNull());
    ASSERT_TRUE(action.Do());
    EXPECT_EQ(replacement, model.m_properties.Get());
    EXPECT_EQ(original, action.GetProperties());
    ASSERT_TRUE(action.Undo());
    EXPECT_EQ(original, model.m_properties.Get());
    EXPECT_EQ(42, action.GetProperties()->width);
}

TEST_F(MJEditActionTemplatesTest, InsertAndRemoveCountedItems)
{
    MJAutoInterface2<Piece> a = NewPiece("a");
    MJAutoInterface2<Piece> b = NewPiece("b");
    ASSERT_TRUE(Commit(new InsertRemovePiece(InsertRemovePiece::ModeInsert, &model, a, 0)));
    ASSERT_TRUE(Commit(new InsertRemovePiece(InsertRemovePiece::ModeInsert, &model, b, 1)));
    EXPECT_EQ("ab", model.Pieces());
    // A removal starts with an empty item, because the action receives the piece from the model
    // when it runs.
    ASSERT_TRUE(Commit(new InsertRemovePiece(InsertRemovePiece::ModeRemove, &model,
                                             MJAutoInterface2<Piece>(), 0)));
    EXPECT_EQ("b", model.Pieces());
    // Undoing the removal puts a back at index 0, in front of b; the second undo takes b out
    // again.
    list.UndoCommand();
    EXPECT_EQ("ab", model.Pieces());
    list.UndoCommand();
    EXPECT_EQ("a", model.Pieces());
    EXPECT_EQ(0, a->m_clean_ups);
    EXPECT_EQ(0, b->m_clean_ups);
    // Dropping the history: b's insertion ended undone, so b is outside the
    // model and gets cleaned up; a is in the model and is left alone.
    list.ClearUndoList();
    EXPECT_EQ(0, a->m_clean_ups);
    EXPECT_EQ(1, b->m_clean_ups);
    // For b only the test's own reference is left, while a is held by the test and by the model.
    EXPECT_EQ(1, b->MJReferenceClassCount());
    EXPECT_EQ(2, a->MJReferenceClassCount());
}

TEST_F(MJEditActionTemplatesTest, DoneRemovalCleansUpItsCountedItem)
{
    MJAutoInterface2<Piece> a = NewPiece("a");
    model.m_pieces.push_back(a);
    ASSERT_TRUE(Commit(new InsertRemovePiece(InsertRemovePiece::ModeRemove, &model,
                                             MJAutoInterface2<Piece>(), 0)));
    EXPECT_EQ("", model.Pieces());
    list.ClearUndoList();
    // The removal is still done when the history goes, so the piece it holds is outside the model
    // and gets cleaned up.
    EXPECT_EQ(1, a->m_clean_ups);
    EXPECT_EQ(1, a->MJReferenceClassCount());
}

TEST_F(MJEditActionTemplatesTest, OwnedItemsMoveBetweenOwnerAndAction)
{
    // The fixture's model and list outlive this counter, so every shape has to be destroyed before
    // the test body ends.
    int destroyed = 0;
    {
        MJAutoPtr2<Shape> circle(new Shape("circle", destroyed));
        MJAutoPtr2<Shape> square(new Shape("square", destroyed));
        Shape* square_seen = square.Get();
        ASSERT_TRUE(Commit(new InsertRemoveShape(InsertRemoveShape::ModeInsert, &model,
                                                 MJAAutoPtrTransfer<Shape>(circle), 0)));
        ASSERT_TRUE(Commit(new InsertRemoveShape(InsertRemoveShape::ModeInsert, &model,
                                                 MJAAutoPtrTransfer<Shape>(square), 1)));
        ASSERT_EQ(2u, model.m_shapes.size());
        ASSERT_TRUE(Commit(new InsertRemoveShape(InsertRemoveShape::ModeRemove, &model,
                                                 MJAAutoPtrTransfer<Shape>(), 0)));
        ASSERT_EQ(1u, model.m_shapes.size());
        EXPECT_EQ(square_seen, model.m_shapes[0].Get());
        // The first undo returns the circle from the removal to the model, at its old index 0.
        list.UndoCommand();
        EXPECT_EQ("circle", model.m_shapes[0]->m_name);
        // The square's insertion is undone: the action holds it again.
        list.UndoCommand();
        EXPECT_EQ(1u, model.m_shapes.size());
        EXPECT_EQ(0, destroyed);
        // Committing anew drops the undone insertion, and the square with it.
        ASSERT_TRUE(Commit(new InsertRemoveShape(InsertRemoveShape::ModeRemove, &model,
                                                 MJAAutoPtrTransfer<Shape>(), 0)));
        // Both undone commands are dropped by the commit, but only the square's insertion still
        // held a shape; the undone removal had given the circle back.
        EXPECT_EQ(1, destroyed);
        EXPECT_TRUE(model.m_shapes.empty());
        // The removal stays done: the circle goes with the history.
        list.ClearUndoList();
        EXPECT_EQ(2, destroyed);
    }
}

TEST_F(MJEditActionTemplatesTest, UnknownModeFails)
{
    // A mode that is neither insert nor remove makes Do answer false before any callback touches
    // the model.
    InsertRemovePiece action(7, &model, NewPiece("x"), 0);
    EXPECT_FALSE(action.Do());
    EXPECT_TRUE(model.m_pieces.empty());
}

TEST_F(MJEditActionTemplatesTest, ChangeExchangesTheItemAtTheIndex)
{
    MJAutoInterface2<Piece> old_piece = NewPiece("o");
    model.m_pieces.push_back(old_piece);
    MJAutoInterface2<Piece> new_piece = NewPiece("n");
    ASSERT_TRUE(Commit(new ChangePiece(&model, new_piece, 0)));
    EXPECT_EQ("n", model.Pieces());
    list.UndoCommand();
    EXPECT_EQ("o", model.Pieces());
    list.RedoCommand();
    EXPECT_EQ("n", model.Pieces());
    // The piece the action holds is never in the model.
    list.ClearUndoList();
    // The redo left n in the model and o in the action, so clearing the history cleans up only o.
    EXPECT_EQ(1, old_piece->m_clean_ups);
    EXPECT_EQ(0, new_piece->m_clean_ups);
}

TEST_F(MJEditActionTemplatesTest, ChangeByValueStoresTheOldItem)
{
    model.m_letters = {"a", "b"};
    // Index 1 holds b, so Do turns ab into az and keeps b; Undo exchanges them back.
    ChangeLetter action(&model, "z", 1);
    ASSERT_TRUE(action.Do());
    EXPECT_EQ("az", model.Letters());
    EXPECT_EQ("b", action.GetItem());
    ASSERT_TRUE(action.Undo());
    EXPECT_EQ("ab", model.Letters());
    EXPECT_EQ("z", action.GetItem());
}

TEST_F(MJEditActionTemplatesTest, ReorderAppliedUndoneAndRedone)
{
    model.m_letters = {"a", "b", "c", "d", "e"};
    MJReorderMap map(5);
    ASSERT_TRUE(map.SetDrag({0, 2}, 4));
    ASSERT_TRUE(Commit(new ReorderLetters(&model, map)));
    const std::string after = model.Letters();
    // Dragging a and c in front of position 4 sends 0 to 2, 1 to 0, 2 to 3, 3 to 1 and leaves 4
    // where it is.
    EXPECT_EQ("bdace", after);
    list.UndoCommand();
    // This order is not its own inverse: applying the same map twice would give dcbae. The test
    // therefore fails if Undo merely repeats Do.
    EXPECT_EQ("abcde", model.Letters());
    list.RedoCommand();
    EXPECT_EQ(after, model.Letters());
}
