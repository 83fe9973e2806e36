#pragma once
// A small saved record for the toolkit's saved-data tests: a dictionary and two plain members.

#include <cstdint>
#include <string>

#include "toolkit/saved/SavedDataController.h"
#include "toolkit/saved/SerializableDictionary.h"

namespace SavedTesting {

struct Record {
    Vantu::Toolkit::SerializableDictionary<std::string, int64_t> counts;
    std::string name = "new";
    bool flag = true;

    template <class V>
    static void Fields(V& v) {
        v("counts", &Record::counts);
        v("name", &Record::name);
        v("flag", &Record::flag);
    }
};

// Initial data differs from a plain new Record, so tests see that the hook was used.
class RecordController : public Vantu::Toolkit::SavedDataController<Record> {
public:
    RecordController() { dataPath = "record.json"; }
    int filled = 0;

protected:
    void FillInitialData(Record& data) override {
        ++filled;
        data.name = "initial";
        data.counts.Set("start", 1);
    }
};

/// The file a RecordController writes for its initial data.
inline constexpr const char* kInitialText =
    "{\"counts\":{\"keys\":[\"start\"],\"values\":[1]},\"name\":\"initial\",\"flag\":true}";

}  // namespace SavedTesting
