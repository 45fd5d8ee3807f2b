/*
 * Words an action's place for a reader by asking its list what kind it is. A frame list leads
 * through its timeline to a number and perhaps a scene name; what is neither a frame's nor an
 * instance's counts as a definition's event.
 */
#include "basic-actions/ZANActionPlace.h"

#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"

MJString ZANDescribeActionPlace(const ZANActionList* list)
{
    MJString place;
    if (list == nullptr)
        return "an action in no list";
    if (list->IsFrameActionList())
    {
        MJAutoInterface2<ZANFrame> frame = list->GetFrame();
        const ZANTimeline* timeline = frame ? frame->GetTimeline() : nullptr;
        // Indexes count from 0 and the text from 1, so index 4 reads as frame 5. Without a
        // timeline the number is 0, which no counted frame has.
        const int number = timeline != nullptr ? timeline->FindFrame(frame.Get()) + 1 : 0;
        if (MJAutoInterface2<ZANScene> scene = list->GetScene())
            place.Format("frame %d of the scene '%s'", number,
                         static_cast<const char*>(scene->GetSceneName()));
        else
            place.Format("frame %d of a sprite or button", number);
    }
    else if (list->IsInstanceEventActionList())
    {
        MJAutoInterface2<ZANObjectInstance> instance = list->GetInstance();
        place.Format("an event of the instance '%s'",
                     instance ? static_cast<const char*>(instance->GetInstanceName()) : "");
    }
    else
        place = "an event of an object definition";
    return place;
}
