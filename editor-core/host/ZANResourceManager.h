#pragma once
// The editor's cache of the movie's image and sound resources, over the basic
// library's resource cache. The application object makes one at start-up and
// lets it check one cached resource against the disk in each idle pause.

#include "basic/MJResourceManager.h"

class ZANResourceManager : public MJResourceManager
{
public:
    ZANResourceManager() = default;
    ~ZANResourceManager() override;
};
