/*
 * Takes over ALSA's error callback and turns each message into one line of text for the program's
 * handler. The handler is an atomic pointer, so it can be swapped while messages arrive, and
 * setting it also installs the callback.
 */
#include "platform/audio/MJAudioTrace.h"

#include "platform/audio/MJAudioBackends.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
std::atomic<MJAudioTraceHandler> g_handler{nullptr};

void AlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) __attribute__((format(printf, 5, 6)));

void AlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...)
{
    // Loaded once, so the pointer tested is the one called even if another thread changes it
    // meanwhile.
    MJAudioTraceHandler handler = g_handler.load();
    if (handler == nullptr || format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string message;
    if (length > 0)
    {
        // One more than the length, for the terminating zero, which the string then leaves out.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    std::string text = "ALSA: ";
    text += file ? file : "?";
    text += "(" + std::to_string(line) + ")";
    if (function)
        text += std::string(" ") + function;
    text += ": " + message;
    if (error != 0)
        text += std::string(": ") + snd_strerror(error);
    text += "\n";
    handler(text);
}
} // namespace

void MJAudioSetTraceHandler(MJAudioTraceHandler handler)
{
    MJAudioRouteAlsaMessages();
    g_handler.store(handler);
}

MJAudioTraceHandler MJAudioGetTraceHandler()
{
    return g_handler.load();
}

void MJAudioRouteAlsaMessages()
{
    static std::once_flag once;
    // Installed once per process, however often and from whichever thread this is called.
    std::call_once(once, []() { snd_lib_error_set_handler(&AlsaMessage); });
}
