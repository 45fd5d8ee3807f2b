#pragma once
// Timed updates without timer threads. An object that must run at intervals
// derives from MJUpdateTarget and asks its thread's controller to call it
// after an interval; the application's message loop asks the controller when
// the next update is due, stamps the application time and runs a pass. All of
// it lives on the user-interface thread.

#include <cstdint>
#include <list>
#include <vector>

#include "MJUTIL/MJPtrInstanceList.h"

class MJUpdateTarget;

class MJUpdateController
{
public:
    // Type 0 is the list every caller uses; any other value selects the second
    // list, which a pass visits first and can be told to visit alone.
    enum eType
    {
        eTypeNormal = 0,
        eTypeFirst = 1,
    };

    // The next update time when nothing is due.
    static constexpr uint32_t NoUpdateTime = 0xFFFFFFFF;

    MJUpdateController();
    MJUpdateController(const MJUpdateController&) = delete;
    MJUpdateController& operator=(const MJUpdateController&) = delete;
    // Frees every entry without calling the targets; targets that outlive the
    // controller are left unattached.
    ~MJUpdateController();

    // With on, schedules the target in the type's list to be called after the
    // interval from the application time (rescheduling it when it is there);
    // without, unschedules it from that list. During a pass the request waits
    // until the pass is over.
    void Set(MJUpdateTarget* target, bool on, uint32_t interval, eType type);
    // Unschedules the target from both lists; during a pass it is skipped for
    // the rest of the pass and removed after it.
    void Remove(MJUpdateTarget* target);
    // Runs one pass: calls every target due at now (the other list first, then,
    // unless firstListOnly, the type 0 list).
    void Update(uint32_t now, bool firstListOnly);

    bool UpdateRequired() const { return m_scheduled_count > 0; }
    uint32_t GetNextUpdateTime() const { return m_next_update_time; }

    // The due time of the target in the type's list; false when it is not there.
    bool GetDueTime(const MJUpdateTarget* target, eType type, uint32_t& due) const;
    int GetScheduledCount() const { return m_scheduled_count; }

private:
    friend class MJUpdateTarget;

    struct Entry
    {
        MJUpdateTarget* target;
        uint32_t due;
        uint32_t interval;
    };
    struct Request
    {
        MJUpdateTarget* target;
        uint32_t interval;
        eType type;
        bool on;
    };

    std::list<Entry>& ListOf(eType type) { return type == eTypeNormal ? m_normal : m_first; }
    const std::list<Entry>& ListOf(eType type) const
    {
        return type == eTypeNormal ? m_normal : m_first;
    }
    bool IsRemovedInPass(MJUpdateTarget* target);
    void UpdateList(std::list<Entry>& list, uint32_t now);
    void Unschedule(MJUpdateTarget* target);
    void AttachTarget(MJUpdateTarget* target);
    void DetachTarget(MJUpdateTarget* target);

    std::list<Entry> m_first;
    std::list<Entry> m_normal;
    MJPtrInstanceList<MJUpdateTarget*, 2> m_removed;
    int m_scheduled_count = 0;
    bool m_in_pass = false;
    uint32_t m_next_update_time = NoUpdateTime;
    std::vector<Request> m_deferred;
    // Every target that holds this controller, so that none is left pointing
    // at a controller that has gone.
    std::vector<MJUpdateTarget*> m_attached;
};

class MJUpdateTarget
{
public:
    // Attaches to the calling thread's update controller, if the thread has an
    // application object with one; without, every later request is ignored.
    MJUpdateTarget();
    MJUpdateTarget(const MJUpdateTarget&) = delete;
    MJUpdateTarget& operator=(const MJUpdateTarget&) = delete;
    // Unschedules the target.
    virtual ~MJUpdateTarget();

    // Called when due unless Update2 answers true. Set repeat to be called
    // again one interval after the due time.
    virtual void Update(uint32_t now, bool& repeat);
    // Answer true to handle the call here: set next to the time of the next
    // call, or leave it at NoUpdateTime to be unscheduled.
    virtual bool Update2(uint32_t now, uint32_t& next);

    void SetUpdate(bool on, uint32_t interval,
                   MJUpdateController::eType type = MJUpdateController::eTypeNormal);
    MJUpdateController* GetUpdateController() const { return m_controller; }

private:
    friend class MJUpdateController;

    MJUpdateController* m_controller = nullptr;
};
