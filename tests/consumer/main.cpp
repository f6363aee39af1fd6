// Builds against the installed headers and library and runs one hook chain.
#include <cstdio>

#include <pliant/pliant.hpp>

int main() {
    int id = pliant::AllocHookId();
    pliant::Ref<pliant::TObject> data(new pliant::TObject);
    bool ok = pliant::RunHooks(id, data) == data;
    std::puts(ok ? "consumer: ok" : "consumer: FAILED");
    return ok ? 0 : 1;
}
