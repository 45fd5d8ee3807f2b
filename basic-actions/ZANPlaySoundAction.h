#pragma once
// "Play Sound": plays a sound file when the player reaches the action. The
// sound goes into the movie once, exported under a name unique in the
// publishing run, and a short generated script attaches and starts it.

#include "basic-actions/ZANBasicAction.h"
#include "basic/MJResourceIdentifier.h"
#include "platform/os/MJOSGUID.h"

class ZANPlaySoundActionProperties
{
public:
    bool operator==(const ZANPlaySoundActionProperties& other) const = default;

    // A missing or damaged identifier reads as an external file with no name.
    void Read(ZANStructuredFile* file, ZANActionList* list);
    void Write(ZANStructuredFile* file, ZANActionList* list) const;

    MJResourceIdentifier m_sound{""};
};

class ZANPlaySoundAction : public ZANBasicAction<ZANPlaySoundAction, ZANPlaySoundActionProperties>
{
public:
    using Properties = ZANPlaySoundActionProperties;

    ZANPlaySoundAction();
    ~ZANPlaySoundAction() override;

    static const MJOSGUID& GetGUID();
    // The script that attaches the sound exported under the name and starts
    // it; the name is escaped so that no name can change the script.
    static MJString MakeScript(const MJString& exportName);

    const ZANActionInfo& GetObjectFactory() const override;
    MJString GetDescription() const override;
    bool CreateEditControl(MJAutoPtr2<ZANActionEditControl>& control) override;
    void IterateResources(ZANResourceIterator* iterator) override;
    // A sound the library cannot read publishes nothing; a script that does
    // not compile publishes nothing either, its errors go to the report and
    // the run fails.
    void Publish(ZANPublishContext& context, MJFlash::MJFActionList* actions,
                 MJFlash::MJSWFFrame* frame, MJAutoInterface2<ZANObjectInstance> instance) override;

private:
    static ZANAction* Create();
};
