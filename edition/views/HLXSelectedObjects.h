#pragma once
// What the frame views' format commands act on: the object definitions
// behind the instances selected on a timeline, when every one of them is of
// one kind, and the undo list of the timeline's project.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"

#include <algorithm>
#include <vector>

// Fills objects with the definitions of the timeline's selected instances,
// in selection order, each once however many selected instances use it.
// One selected instance whose definition is not a T leaves the list empty,
// as does a null timeline.
template <typename T>
void HLXGetSelectedObjects(ZANTimeline* timeline, std::vector<MJAutoInterface2<T>>& objects)
{
    objects.clear();
    if (timeline == nullptr)
        return;
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
    {
        MJAutoInterface2<ZANObject> object = selection.GetItem(i)->GetObjectA();
        T* wanted = dynamic_cast<T*>(object.Get());
        if (wanted == nullptr)
        {
            objects.clear();
            return;
        }
        const bool listed =
            std::any_of(objects.begin(), objects.end(),
                        [wanted](const MJAutoInterface2<T>& held) { return held.Get() == wanted; });
        if (listed)
            continue;
        MJAutoInterface2<T> held;
        held.Assign(wanted);
        objects.push_back(held);
    }
}

// None without a timeline or outside a project.
inline MJEditor::MJUndoList* HLXGetUndoList(ZANTimeline* timeline)
{
    ZANFile* file = timeline != nullptr ? timeline->GetFile() : nullptr;
    return file != nullptr ? &file->GetUndoList() : nullptr;
}
