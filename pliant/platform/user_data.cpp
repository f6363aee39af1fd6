// The program's own values on library objects, kept beside the objects rather than in
// them: a field would make every mass and constraint larger, and the step walks those
// by the thousand. Only objects that were given a value have an entry.
#include <unordered_map>

#include <pliant/platform/object.hpp>

namespace pliant {
namespace {

std::unordered_map<const TObject*, void*>& userDataTable() {
    // Never destroyed: objects held in a program's globals may go after it.
    static auto* table = new std::unordered_map<const TObject*, void*>;
    return *table;
}

}  // namespace

int TObject::SetUserData(void* data) {
    if (data) {
        userDataTable()[this] = data;
    } else if (hasUserData_) {
        userDataTable().erase(this);
    }
    hasUserData_ = data != nullptr;
    return 0;
}

void* TObject::StoredUserData() const {
    const auto& table = userDataTable();
    const auto at = table.find(this);
    return at == table.end() ? nullptr : at->second;
}

void TObject::ForgetUserData() { userDataTable().erase(this); }

}  // namespace pliant
