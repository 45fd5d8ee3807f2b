#pragma once
// Where and how the user publishes the movie; saved with the project and
// changed in place by the publish dialog.

#include "MJUTIL/MJString.h"

class ZANStructuredFile;

class ZANPublishOptions
{
public:
    ZANPublishOptions() = default;
    ZANPublishOptions(const ZANPublishOptions&) = default;
    ZANPublishOptions& operator=(const ZANPublishOptions&) = default;
    ~ZANPublishOptions() = default;

    // One unnamed folder: the path, EmbedInHTML, TestAfterPublish, a reserved
    // byte (always 0), CompressMovie. WarnBeforeOverwrite is not stored: it is
    // on again after every read, so a project from elsewhere never overwrites
    // a file unasked. A missing value before CompressMovie throws
    // ZANStructuredFile::ReadFailedException; CompressMovie defaults to off.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file);

    // The file to publish to.
    MJString PublishPath;
    // Also write an HTML page around the movie.
    bool EmbedInHTML = false;
    // Run the published movie when publishing ends.
    bool TestAfterPublish = false;
    // Ask before overwriting an existing file.
    bool WarnBeforeOverwrite = true;
    // Compress the published movie (SWF version 6 and later only).
    bool CompressMovie = false;
};
