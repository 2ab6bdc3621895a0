#pragma once
// Any save record, handed to a file format without its type.

#include "velakit/save/Archive.h"
#include "velakit/save/SaveRecordKind.h"

namespace Vela {

struct RecordRef {
    SaveRecordKind kind = SaveRecordKind::None;
    void* record = nullptr;
    void (*sync)(void* record, Archive& archive) = nullptr;

    template <SaveRecord R>
    static RecordRef Of(R& record) {
        return RecordRef{R::kKind, &record,
                         [](void* r, Archive& a) { static_cast<R*>(r)->Sync(a); }};
    }

    void Sync(Archive& archive) const { sync(record, archive); }
};

}  // namespace Vela
