/*
 * Checks the bytes that action records write into a SWF movie of a given version, and which
 * records are refused. Most tests build records, append them to an MJFActionList and pass it to
 * Encode, directly or through EncodeOne, which writes it against a fresh MJSWFFile and returns the
 * bytes. No bytes back means a refusal, with the reason taken from that file's GetError. Expected
 * bytes are spelled out: the action code, then for codes from 0x80 up a 16-bit body length, low
 * byte first, and the body.
 */
#include "flash/MJFAction.h"

#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace MJFlash;

namespace
{
using Bytes = std::vector<uint8_t>;

// The bytes of the list (without the end flag) in a movie of the version;
// empty and the failure noted when it cannot be written.
Bytes Encode(const MJFActionList& list, int version, MJString* error = nullptr)
{
    MJSWFFile file(version);
    MJSWFBitWriter out;
    if (!list.WriteTo(file, out, false))
    {
        // The reason lives in the local file object, so it has to be copied out before the
        // function returns.
        if (error != nullptr)
            *error = file.GetError();
        // Callers read an empty result as a refusal, which holds because every list they pass has
        // at least one record.
        return {};
    }
    return out.GetBytes();
}

// The list lasts only for this call, so a caller that wants something from the record, such as its
// code for a failure message, reads it beforehand.
Bytes EncodeOne(MJFActionRecord* record, int version)
{
    MJFActionList list;
    list.Append(record);
    return Encode(list, version);
}
} // namespace

TEST(MJFActionTest, RecordsWriteTheirCodesAndBodies)
{
    struct Case
    {
        MJFActionRecord* record;
        Bytes expected;
    };
    // In {0x96, 5, 0, 7, 3, 0, 0, 0} the push code is followed by a length of 5, type 7 for a
    // 32-bit integer and the value 3. A fraction such as 1.5 takes type 6, a double with its high
    // four bytes first. The jump of -5 is 0xFFFB, written 0xFB, 0xFF. In the 0x9A record, 0x82 is
    // method 2 in the low bits plus bit 7 for the first flag. The last row has no body, yet its
    // code is above 0x7F and so still carries a zero length.
    Case cases[] = {
        {new MJFSimpleAction(MJFSimpleAction::kStop), {0x07}},
        {new MJFSimpleAction(MJFSimpleAction::kNextFrame), {0x04}},
        {new MJFPushAction("a"), {0x96, 3, 0, 0, 'a', 0}},
        {new MJFPushAction(3.0, MJFPushAction::kAutomaticNumber), {0x96, 5, 0, 7, 3, 0, 0, 0}},
        {new MJFPushAction(-1.0, MJFPushAction::kAutomaticNumber),
         {0x96, 5, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF}},
        {new MJFPushAction(1.5, MJFPushAction::kAutomaticNumber),
         {0x96, 9, 0, 6, 0x00, 0x00, 0xF8, 0x3F, 0, 0, 0, 0}},
        {new MJFGotoFrame2Action(true), {0x9F, 1, 0, 1}},
        {new MJFGotoFrame2Action(false), {0x9F, 1, 0, 0}},
        {new MJFGotoFrame2Action(false, 3), {0x9F, 3, 0, 2, 3, 0}},
        {new MJFGotoFrameAction(9), {0x81, 2, 0, 9, 0}},
        {new MJFGoToLabelAction("go"), {0x8C, 3, 0, 'g', 'o', 0}},
        {new MJFSetTargetAction("/c"), {0x8B, 3, 0, '/', 'c', 0}},
        {new MJFGetURLAction("u", "_t"), {0x83, 5, 0, 'u', 0, '_', 't', 0}},
        {new MJFGetURL2Action(2, true, false), {0x9A, 1, 0, 0x82}},
        {new MJFJumpAction(-5), {0x99, 2, 0, 0xFB, 0xFF}},
        {new MJFIfAction(7), {0x9D, 2, 0, 7, 0}},
        {new MJFStoreRegisterAction(1), {0x87, 1, 0, 1}},
        {new MJFSimpleAction(MJFSimpleAction::kCall), {0x9E, 0, 0}},
    };
    for (Case& c : cases)
    {
        // Read before EncodeOne takes the record, which is not touched again afterwards.
        const uint8_t code = c.record->GetCode();
        EXPECT_EQ(EncodeOne(c.record, 6), c.expected) << int(code);
    }
}

TEST(MJFActionTest, PushOfSeveralValues)
{
    auto* push = new MJFPushAction();
    push->AddNull();
    push->AddUndefined();
    push->AddBoolean(true);
    push->AddRegister(2);
    push->AddConstant(1);
    // An index of 300 does not fit the one-byte form (type 8) that index 1 gets, so it takes type
    // 9 with two bytes: 300 is 0x012C, written 0x2C, 1.
    push->AddConstant(300);
    // Asking for type 6 keeps 2.0 a double, where the automatic choice would make a whole number
    // an integer.
    push->AddNumber(2.0, 6);
    // The length of 20 is the sum of the values, each with its type byte: null 1, undefined 1,
    // boolean 2, register 2, the two constants 2 and 3, and the double 9.
    EXPECT_EQ(EncodeOne(push, 6), (Bytes{0x96, 20, 0, 2, 3, 5, 1,    4, 2, 8, 1, 9,
                                         0x2C, 1,  6, 0, 0, 0, 0x40, 0, 0, 0, 0}));
}

TEST(MJFActionTest, Version4PushesNumbersAsFloatsAndRefusesNewerTypes)
{
    // 3.0 as a float is 0x40400000, written low byte first after type 1. The same call for version
    // 6 gives an integer of type 7.
    EXPECT_EQ(EncodeOne(new MJFPushAction(3.0, MJFPushAction::kAutomaticNumber), 4),
              (Bytes{0x96, 5, 0, 1, 0x00, 0x00, 0x40, 0x40}));
    MJFActionList list;
    auto* push = new MJFPushAction();
    // Null has no form in version 4, and the whole list is refused rather than written without it.
    push->AddNull();
    list.Append(push);
    MJString error;
    EXPECT_TRUE(Encode(list, 4, &error).empty());
    EXPECT_NE(error.GetLength(), 0u);
}

TEST(MJFActionTest, ActionsNewerThanTheMovieAndUnknownCodesAreRefused)
{
    struct Case
    {
        uint8_t code;
        int version;
        bool ok;
    };
    // The pairs stand on both sides of the version that brings an action in: 0x67 is refused at 5
    // and written at 6, 0x47 turns at 5 and 0x2A at 7. 0x96 is the push code, which needs a body
    // that a simple action cannot supply.
    const Case cases[] = {{0x67, 5, false}, {0x67, 6, true}, {0x47, 4, false},  {0x47, 5, true},
                          {0x2A, 6, false}, {0x2A, 7, true}, {0x01, 10, false}, {0x16, 6, false},
                          {0x96, 6, false}, {0x07, 3, true}};
    for (const Case& c : cases)
    {
        MJFActionList list;
        list.Append(new MJFSimpleAction(c.code));
        MJString error;
        const Bytes bytes = Encode(list, c.version, &error);
        EXPECT_EQ(!bytes.empty(), c.ok) << int(c.code) << " v" << c.version;
        // The reason must be empty exactly when the write succeeds, so a refusal without a reason
        // fails here too.
        EXPECT_EQ(error.GetLength() == 0, c.ok);
    }
}

TEST(MJFActionTest, OutOfRangeValuesAreRefused)
{
    // None of these fits its field: jumps and branches are signed 16-bit, frames unsigned 16-bit
    // and a register one byte. Cut to 16 bits, a jump of 40000 would become -25536 and go
    // backwards. The last is a method beyond the accepted 2.
    MJFActionRecord* records[] = {new MJFJumpAction(40000),        new MJFIfAction(-40000),
                                  new MJFGotoFrameAction(70000),   new MJFGotoFrameAction(-1),
                                  new MJFStoreRegisterAction(256), new MJFGetURL2Action(3, 0, 0)};
    for (MJFActionRecord* record : records)
    {
        const int code = record->GetCode();
        EXPECT_TRUE(EncodeOne(record, 6).empty()) << code;
    }
}

TEST(MJFActionTest, ARefusedValueIsNamedInTheReason)
{
    // 32768 and -32769 are the first offsets beyond each end of the range, and the byte 0xFF
    // occurs nowhere in valid UTF-8.
    const std::pair<MJFActionRecord*, const char*> cases[] = {
        {new MJFJumpAction(32768), "A jump offset 32768 is outside -32768 to 32767."},
        {new MJFIfAction(-32769), "A branch offset -32769 is outside -32768 to 32767."},
        {new MJFSetTargetAction("\xFF"), "A target is not valid UTF-8 text."},
        {new MJFGoToLabelAction("\xFF"), "A frame label is not valid UTF-8 text."},
    };
    for (const auto& [record, reason] : cases)
    {
        MJFActionList list;
        list.Append(record);
        MJString error;
        EXPECT_TRUE(Encode(list, 6, &error).empty());
        // The whole sentence is compared, so a change of wording in the library has to be made
        // here as well.
        EXPECT_STREQ(reason, static_cast<const char*>(error));
    }
}

TEST(MJFActionTest, FunctionAndWithCarryTheirBlocksAfterTheRecord)
{
    auto* function = new MJFDefineFunctionAction("f");
    function->AddParameter("x");
    function->GetBody().Append(new MJFSimpleAction(MJFSimpleAction::kReturn));
    auto* with = new MJFWithAction();
    with->GetBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    with->GetBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
    MJFActionList list;
    list.Append(function);
    list.Append(with);
    // The function's length of 8 covers its name, the parameter count, the parameter and the
    // 16-bit body size, but not the body: 0x3E comes after it. Likewise the length of 2 after 0x94
    // covers only the block size, and the two block actions follow.
    EXPECT_EQ(Encode(list, 5),
              (Bytes{0x9B, 8, 0, 'f', 0, 1, 0, 'x', 0, 1, 0, 0x3E, 0x94, 2, 0, 2, 0, 0x06, 0x07}));
    // Version 4 players know neither.
    EXPECT_TRUE(Encode(list, 4).empty());
}

TEST(MJFActionTest, ListEndsWithTheEndFlagWhenAsked)
{
    MJFActionList list;
    EXPECT_TRUE(list.IsEmpty());
    list.Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
    // Written directly, since Encode leaves the end flag off.
    MJSWFFile file(6);
    MJSWFBitWriter out;
    ASSERT_TRUE(list.WriteTo(file, out, true));
    EXPECT_EQ(out.GetBytes(), (Bytes{0x06, 0x00}));
    // The end flag is only written, not stored as an action, so the count stays at 1.
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(MJFActionTest, StringsFollowTheVersionsEncoding)
{
    // The UTF-8 pair 0xC3 0xA9 is U+00E9. Version 5 stores it as the single byte 0xE9, while
    // version 6 keeps both bytes, which makes the length 4 instead of 3.
    EXPECT_EQ(EncodeOne(new MJFPushAction("\xC3\xA9"), 5), (Bytes{0x96, 3, 0, 0, 0xE9, 0}));
    EXPECT_EQ(EncodeOne(new MJFPushAction("\xC3\xA9"), 6), (Bytes{0x96, 4, 0, 0, 0xC3, 0xA9, 0}));
    // This is U+0101, which has no single-byte form here, so version 5 refuses it instead of
    // putting another character in its place.
    EXPECT_TRUE(EncodeOne(new MJFPushAction("\xC4\x81"), 5).empty());
}

TEST(MJFActionTest, Function2WritesRegistersFlagsAndParameters)
{
    auto* function = new MJFDefineFunction2Action("f", 3,
                                                  MJFDefineFunction2Action::kPreloadThis |
                                                      MJFDefineFunction2Action::kSuppressArguments |
                                                      MJFDefineFunction2Action::kPreloadGlobal);
    function->AddParameter("x", 1);
    // Without a register the parameter gets register 0, which means it is reached by name.
    function->AddParameter("y");
    function->GetBody().Append(new MJFSimpleAction(MJFSimpleAction::kReturn));
    MJFActionList list;
    list.Append(function);
    // Name, 2 parameters, 3 registers, flags 0x0109 (global in the second
    // byte), x in register 1, y by name, body of one byte after the record.
    EXPECT_EQ(Encode(list, 7),
              (Bytes{0x8E, 15, 0, 'f', 0, 2, 0, 3, 0x09, 0x01, 1, 'x', 0, 0, 'y', 0, 1, 0, 0x3E}));
    MJString error;
    EXPECT_TRUE(Encode(list, 6, &error).empty());
    EXPECT_NE(error.Find("version 7"), -1) << static_cast<const char*>(error);
}

TEST(MJFActionTest, Function2RefusesRegistersItDoesNotAllocate)
{
    struct Case
    {
        int register_count;
        uint32_t flags;
        int parameter_register;
        bool ok;
    };
    // The count must fit one byte, and a parameter's register must be below the count: with 3
    // registers the last is 2, so 3 is refused. Register 0 passes even with a count of 0, because
    // it asks for no register. The flags have nine bits, so 0x1FF is the largest set and 0x200 the
    // first value beyond.
    const Case cases[] = {{255, 0, 254, true}, {256, 0, 0, false},  {-1, 0, 0, false},
                          {3, 0, 3, false},    {3, 0, -1, false},   {0, 0, 1, false},
                          {0, 0x1FF, 0, true}, {0, 0x200, 0, false}};
    for (const Case& c : cases)
    {
        auto* function = new MJFDefineFunction2Action("", c.register_count, c.flags);
        function->AddParameter("p", c.parameter_register);
        EXPECT_EQ(!EncodeOne(function, 7).empty(), c.ok)
            << c.register_count << " " << c.flags << " " << c.parameter_register;
    }
}

TEST(MJFActionTest, TryWritesItsBlocksAfterTheRecord)
{
    struct Case
    {
        const char* what;
        std::function<void(MJFTryAction&)> make;
        Bytes bytes;
    };
    // After the length come a flags byte (1 catch, 2 finally, 4 catch into a register), three
    // 16-bit sizes for the try, catch and finally blocks, and the catch name or register. The
    // blocks follow outside the length. In the first case the length is 1 + 6 + 2 = 9, the name
    // "e" taking two bytes with its zero.
    const Case cases[] = {
        {"catch into a variable, finally",
         [](MJFTryAction& t)
         {
             t.SetCatchVariable("e");
             t.SetFinally();
             t.GetTryBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
             t.GetCatchBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
             t.GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kNextFrame));
             t.GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPreviousFrame));
         },
         {0x8F, 9, 0, 0x03, 1, 0, 1, 0, 2, 0, 'e', 0, 0x06, 0x07, 0x04, 0x05}},
        {"catch into a register",
         [](MJFTryAction& t)
         {
             t.SetCatchRegister(2);
             t.GetTryBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
             t.GetCatchBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
         },
         {0x8F, 8, 0, 0x05, 1, 0, 1, 0, 0, 0, 2, 0x06, 0x07}},
        {"an empty catch still catches",
         [](MJFTryAction& t)
         {
             // The catch flag comes from this call and not from the block's contents, so it is
             // written with a catch size of 0.
             t.SetCatchVariable("e");
             t.GetTryBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
         },
         {0x8F, 9, 0, 0x01, 1, 0, 0, 0, 0, 0, 'e', 0, 0x06}},
        {"finally alone, a nested block counted in the try's size",
         [](MJFTryAction& t)
         {
             t.SetFinally();
             auto* with = new MJFWithAction();
             with->GetBlock().Append(new MJFSimpleAction(MJFSimpleAction::kPlay));
             // The nested record takes 6 bytes in all: code, two of length, two of block size and
             // the one action. The try size must count that last byte although it lies outside the
             // nested record's own length.
             t.GetTryBlock().Append(with);
             t.GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop));
         },
         {0x8F, 8, 0, 0x02, 6, 0, 0, 0, 1, 0, 0, 0x94, 2, 0, 1, 0, 0x06, 0x07}},
    };
    for (const Case& c : cases)
    {
        auto* record = new MJFTryAction();
        c.make(*record);
        EXPECT_EQ(EncodeOne(record, 7), c.bytes) << c.what;
    }
}

TEST(MJFActionTest, TryRefusesWhatItCannotWrite)
{
    const std::function<void(MJFTryAction&)> cases[] = {
        // Catch actions without a catch would be lost.
        [](MJFTryAction& t)
        { t.GetCatchBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop)); },
        [](MJFTryAction& t)
        { t.GetFinallyBlock().Append(new MJFSimpleAction(MJFSimpleAction::kStop)); },
        [](MJFTryAction& t) { t.SetCatchRegister(256); },
        [](MJFTryAction& t) { t.SetCatchRegister(-1); },
    };
    for (const auto& make : cases)
    {
        auto* record = new MJFTryAction();
        make(*record);
        EXPECT_TRUE(EncodeOne(record, 7).empty());
    }
    // A try with no blocks, catch or finally is still written in version 7, so the refusal in
    // version 6 is due to the version alone.
    MJFActionList list;
    list.Append(new MJFTryAction());
    EXPECT_FALSE(Encode(list, 7).empty());
    EXPECT_TRUE(Encode(list, 6).empty());
}
