#pragma once
// What an instance keeps for the length of one publishing run; the publishing
// code derives its record from this and the instance deletes it after the run.

class ZANObjectInstancePublishInfo
{
public:
    virtual ~ZANObjectInstancePublishInfo();
};
