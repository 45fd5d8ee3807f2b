#pragma once
// The application object of a thread. Library code that has no other way to
// reach the application (string-table loading, update targets, the sound
// library's players and worker threads) asks for the calling thread's object
// with GetMJApp.

#include "platform/os/MJOSModule.h"

#include <atomic>
#include <cstdint>

class MJUpdateController;
class MJSoundManager;
class MJScriptEnvironment;

class MJApp
{
public:
    MJApp();
    MJApp(const MJApp&) = delete;
    MJApp& operator=(const MJApp&) = delete;
    // The owner unregisters its threads first; any entry still naming this
    // object is removed, so that no thread finds it after it has gone.
    virtual ~MJApp();

    // The module whose string table MJString loads from.
    virtual MJInstanceHandle GetHInstance() = 0;
    virtual void ReportError(int area, int code);
    virtual MJUpdateController* GetUpdateController() = 0;
    virtual MJSoundManager* GetMJSoundManager() = 0;
    // Null unless the application offers scripting.
    virtual MJScriptEnvironment* GetScriptEnvironment();
    // Register or unregister this object for the calling thread.
    virtual void RegisterAppThread();
    virtual void UnregisterAppThread();

    // Milliseconds; stamped by the derived application before each update pass.
    uint32_t GetAppTime() const { return m_app_time.load(std::memory_order_relaxed); }

    bool IsCMOVAvailable() const { return (m_processor_features & 0x01) != 0; }
    bool IsMMXAvailable() const { return (m_processor_features & 0x02) != 0; }
    bool IsMMXExtAvailable() const { return (m_processor_features & 0x04) != 0; }
    bool IsSIMDAvailable() const { return (m_processor_features & 0x08) != 0; }
    bool IsSIMD2Available() const { return (m_processor_features & 0x10) != 0; }
    bool Is3DNowAvailable() const { return (m_processor_features & 0x20) != 0; }
    bool Is3DNowExtAvailable() const { return (m_processor_features & 0x40) != 0; }
    uint32_t GetProcessorFeatures() const { return m_processor_features; }

    // The feature bits for the standard feature word of leaf 1, the highest
    // extended leaf and the extended feature word of leaf 0x80000001 (ignored
    // unless the highest extended leaf reaches it).
    static uint32_t DecodeProcessorFeatures(uint32_t standard, uint32_t max_extended,
                                            uint32_t extended);

protected:
    void SetAppTime(uint32_t time) { m_app_time.store(time, std::memory_order_relaxed); }

private:
    uint32_t m_processor_features;
    // Written on the user-interface thread, read on the sound library's workers.
    std::atomic<uint32_t> m_app_time;
};

// The application object registered for the calling thread; null when none.
MJApp* GetMJApp();
// Registers app for the calling thread (replacing an earlier one); with null
// removes the calling thread's entry, if any.
void SetMJApp(MJApp* app);

// For tests of the registry: the bucket of a thread identifier and the number
// of entries in the table.
unsigned MJAppThreadBucket(uint32_t thread_id);
int MJAppThreadEntryCount();
