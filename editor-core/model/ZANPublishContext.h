#pragma once
// The state one publishing run shares among the definitions, effects and
// actions it publishes: the movie being built, the scene when only one is
// published, one SWF character per object definition, one shape per distinct
// polygon of a definition, and the names given out so far. Nothing of it
// outlives the run.

#include "flash/MJSWFObject.h"

#include "platform/draw/MJDrawTypes.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MJReport;
class MJSWFEditorMovie;
class ZANObject;
class ZANScene;

class ZANPublishContext
{
public:
    ZANPublishContext(MJSWFEditorMovie& movie, MJAutoInterface2<ZANScene> scene);
    ZANPublishContext(const ZANPublishContext&) = delete;
    ZANPublishContext& operator=(const ZANPublishContext&) = delete;
    ~ZANPublishContext();

    MJSWFEditorMovie& GetMovie() const { return m_movie; }
    // Where what cannot be published is told; none when nobody listens.
    void SetReport(MJReport* report) { m_report = report; }
    MJReport* GetReport() const { return m_report; }
    // What a definition, effect or action calls when what it had to publish
    // could not be (it has said why in the report): the run then answers
    // failure and writes no movie.
    void FailPublish() { m_failed = true; }
    bool HasPublishFailed() const { return m_failed; }
    // True the first time it is asked for the definition in this run, false
    // after: the characters left out of a text are told once, though both the
    // text's own character and an effect on it publish the text.
    bool FirstLeftOutReport(const ZANObject* object)
    {
        return m_leftOutReported.insert(object).second;
    }
    // The scene being published; none when the whole movie is.
    MJAutoInterface2<ZANScene> GetScene() const;

    // The definition's character in this run, asked of the definition the
    // first time (created then true) and kept; a definition that gave none is
    // asked again the next time.
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(const MJAutoInterface2<ZANObject>& object,
                                                          bool& created);
    // The definition's shape for the point list, made once per distinct list.
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashPolygon(MJAutoInterface2<ZANObject> object,
                                                           const MJDrawPoint* points, int count);

    // Makes the name one not given out before in this run (by appending 1,
    // 2, 3 ... when it is taken) and records it.
    void GetUniqueID(MJString& name);
    // Records a name as given out.
    void AddID(const MJString& name);

    class ObjectPublishItem
    {
    public:
        ObjectPublishItem(ZANPublishContext* context, MJAutoInterface2<ZANObject> object);
        ObjectPublishItem(const ObjectPublishItem&) = delete;
        ObjectPublishItem& operator=(const ObjectPublishItem&) = delete;
        ~ObjectPublishItem();

    private:
        friend class ZANPublishContext;

        struct Polygon
        {
            MJAutoInterface2<MJFlash::MJSWFObject> shape;
            std::vector<MJDrawPoint> points;
        };

        ZANPublishContext* m_context;
        MJAutoInterface2<ZANObject> m_object;
        MJAutoInterface2<MJFlash::MJSWFObject> m_swfObject;
        // Keyed by the x of the first point, so that only lists that may be
        // equal are compared.
        std::multimap<int, Polygon> m_polygons;
    };

private:
    ObjectPublishItem& GetObjectPublishItem(const MJAutoInterface2<ZANObject>& object);

    MJSWFEditorMovie& m_movie;
    MJReport* m_report = nullptr;
    bool m_failed = false;
    MJAutoInterface2<ZANScene> m_scene;
    std::map<const ZANObject*, std::unique_ptr<ObjectPublishItem>> m_objectItems;
    // Compared byte by byte.
    std::set<std::string> m_identifiers;
    std::set<const ZANObject*> m_leftOutReported;
};
