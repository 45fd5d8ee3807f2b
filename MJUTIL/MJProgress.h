#pragma once
// The progress sink that long operations report into: a text, an overall
// range and position, the range and position of the current step, and a
// cancel flag. Each report stores its values, asks the derived class to show
// them (Refresh) and answers 1 while the user has not cancelled, 0 once he has,
// so that the operation can stop.

#include "MJUTIL/MJString.h"

class MJProgress
{
public:
    MJProgress();
    // Virtual, so that a sink deleted through this class is deleted whole.
    virtual ~MJProgress();

    virtual int SetText(const MJString& text);
    virtual int SetRange(int start, int end);
    virtual int SetPos(int position);
    virtual int SetPosAndRange(int position, int start, int end);
    virtual int SetCurrentRange(int start, int end);
    virtual int SetCurrentPos(int position);
    virtual void Cancel();
    virtual int Cancelled();
    // Shows the stored values.
    virtual void Refresh() = 0;

    const MJString& GetText() const { return m_text; }
    int GetRangeStart() const { return m_range_start; }
    int GetRangeEnd() const { return m_range_end; }
    int GetPos() const { return m_pos; }
    int GetCurrentRangeStart() const { return m_current_range_start; }
    int GetCurrentRangeEnd() const { return m_current_range_end; }
    int GetCurrentPos() const { return m_current_pos; }

protected:
    MJString m_text;
    int m_range_start = 0;
    int m_range_end = 100;
    int m_pos = 0;
    int m_current_range_start = 0;
    int m_current_range_end = 0;
    int m_current_pos = 0;
    int m_cancelled = 0;

private:
    int Report();
};
