#pragma once
// A button: characters shown in its states, and actions run on its state
// changes. Written as DefineButton2, after the characters it shows.

#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFTransformation.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MJFlash
{

// The actions of one set of state changes.
class MJFButtonConditionAction
{
public:
    explicit MJFButtonConditionAction(uint32_t conditions) : m_conditions(conditions) {}

    // The format's condition bits: 1 idle to over-up, 2 over-up to idle,
    // 4 over-up to over-down, 8 over-down to over-up, 16 over-down to
    // out-down, 32 out-down to over-down, 64 out-down to idle, 128 idle to
    // over-down, 256 over-down to idle; a key code in bits 9 to 15.
    uint32_t GetConditions() const { return m_conditions; }
    MJFActionList* GetActionList() { return &m_actions; }
    const MJFActionList& GetActions() const { return m_actions; }

private:
    uint32_t m_conditions;
    MJFActionList m_actions;
};

// The button's definition record as far as callers fill it: its actions.
class MJFDefineButton2Tag
{
public:
    bool HasActionRecords() const { return !m_records.empty(); }
    // A new record for the conditions, after the others.
    MJFButtonConditionAction* AddActionRecord(uint32_t conditions);
    const std::vector<std::unique_ptr<MJFButtonConditionAction>>& GetActionRecords() const
    {
        return m_records;
    }

private:
    std::vector<std::unique_ptr<MJFButtonConditionAction>> m_records;
};

class MJSWFButton : public MJSWFObject
{
public:
    enum StateFlags
    {
        kUp = 1,
        kOver = 2,
        kDown = 4,
        kHitTest = 8,
    };

    // Shows the object in the states given by the flags, at the depth inside
    // the button. False (and the write fails) for no state, no object or a
    // depth outside 1 to 65535.
    bool AddObject(int states, MJSWFObject* object, int depth, const MJSWFTransformation& matrix,
                   const MJSWFColourTransformation& cxform);
    // Menus track the pointer when it comes in pressed.
    void SetTrackAsMenu(bool track) { m_track_as_menu = track; }

    MJFDefineButton2Tag* GetDefineButton2Tag() { return &m_tag; }

    bool Write(MJSWFFile& file) override;
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override;
    bool IsReachedByName(int version) const override { return version >= 6; }

private:
    struct Record
    {
        int states;
        MJAutoInterface2<MJSWFObject> object;
        int depth;
        MJSWFEncodedMatrix matrix;
        MJSWFEncodedColourTransformation cxform;
    };

    std::vector<Record> m_records;
    MJFDefineButton2Tag m_tag;
    bool m_track_as_menu = false;
    MJString m_error;
};

} // namespace MJFlash
