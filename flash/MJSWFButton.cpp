/*
 * Gathers a button's characters and actions, then writes them as one definition tag. AddObject
 * checks and encodes each character record as it arrives; the first problem is kept in m_error and
 * makes Write fail later. Write needs the ids of the shown characters from the file, so they must
 * be defined first, and CollectDependencies names them.
 */
#include "flash/MJSWFButton.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFFile.h"

namespace MJFlash
{

MJFButtonConditionAction* MJFDefineButton2Tag::AddActionRecord(uint32_t conditions)
{
    // The tag owns the record. The pointer returned stays valid as more are added, since the
    // vector moves only the unique_ptrs.
    m_records.push_back(std::make_unique<MJFButtonConditionAction>(conditions));
    return m_records.back().get();
}

bool MJSWFButton::AddObject(int states, MJSWFObject* object, int depth,
                            const MJSWFTransformation& matrix,
                            const MJSWFColourTransformation& cxform)
{
    // The order matters: MJSWFNeeds is reached only with an object that is not null.
    const char* problem = nullptr;
    if (states <= 0 || states > 15)
        problem = "A button record shows its character in no state, or in unknown ones.";
    else if (object == nullptr)
        problem = "A button record has no character.";
    else if (depth < 1 || depth > 0xFFFF)
        problem = "A button record's depth is outside 1 to 65535.";
    else if (MJSWFNeeds(object, this))
        problem = "A button cannot contain itself.";
    if (problem != nullptr)
    {
        if (m_error.GetLength() == 0)
            m_error = problem;
        return false;
    }
    // The matrix and colours are stored encoded, so later changes to the caller's transformations
    // do not reach the record.
    Record record{states, MJAutoInterface2<MJSWFObject>(), depth, matrix.Encode(), cxform.Encode()};
    record.object.Assign(object);
    m_records.push_back(std::move(record));
    return true;
}

void MJSWFButton::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    // A character used in several records is listed once for each.
    for (const Record& record : m_records)
        dependencies.push_back(record.object.Get());
}

bool MJSWFButton::Write(MJSWFFile& file)
{
    if (m_error.GetLength() != 0)
        return file.Fail(m_error);
    if (file.GetVersion() < 3)
        return file.Fail("Buttons need a movie of version 3 or later.");
    MJSWFBitWriter body;
    body.WriteUI16(file.GetCharacterId(this));
    body.WriteUI8(m_track_as_menu ? 1 : 0);
    // This is byte 3. If the first action record begins at byte 40, the field gets 37; without
    // actions it stays 0.
    const size_t action_offset_at = body.GetSize();
    body.WriteUI16(0);
    for (const Record& record : m_records)
    {
        const uint16_t id = file.GetCharacterId(record.object.Get());
        if (id == 0)
            return file.Fail("A button's character has no definition.");
        body.WriteUI8(static_cast<uint32_t>(record.states));
        body.WriteUI16(id);
        body.WriteUI16(static_cast<uint32_t>(record.depth));
        body.WriteMatrix(record.matrix);
        body.WriteColourTransformation(record.cxform, true);
    }
    body.WriteUI8(0); // end of the character records
    const auto& actions = m_tag.GetActionRecords();
    if (!actions.empty())
    {
        // The offset counts from the offset field itself.
        body.PatchUI16(action_offset_at, static_cast<uint32_t>(body.GetSize() - action_offset_at));
        for (size_t i = 0; i < actions.size(); ++i)
        {
            // Checked here because WriteUI16 would silently drop the higher bits.
            const MJFButtonConditionAction& record = *actions[i];
            if (record.GetConditions() > 0xFFFF)
                return file.Fail("A button condition is outside 16 bits.");
            // Built apart, since its size goes in front of it. The size counts its own two bytes:
            // an entry of 12 bytes is written as 14.
            MJSWFBitWriter entry;
            entry.WriteUI16(record.GetConditions());
            if (!record.GetActions().WriteTo(file, entry, true))
                return false;
            // The size leads to the next record; the last has 0.
            const bool last = i + 1 == actions.size();
            if (!last && entry.GetSize() + 2 > 0xFFFF)
                return file.Fail("A button's actions for one condition exceed 65535 bytes.");
            body.WriteUI16(last ? 0 : static_cast<uint32_t>(entry.GetSize() + 2));
            body.WriteBytes(entry.GetBytes());
        }
    }
    file.AddDefinitionTag(MJFTag(MJFTag::kDefineButton2, std::move(body.GetBytes()), true));
    return true;
}

} // namespace MJFlash
