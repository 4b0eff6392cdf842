// Asks the runtime heap for more than it can have, with a test watching the error box; with
// "without-runtime" after the size it asks before the runtime has started.
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "message_box_reader.h"
#include "platform/runtime/runtime.h"
#include "platform/text/runtime_heap.h"

namespace {

// Under the address sanitizer the allocator's own limits make the allocation fail;
// elsewhere a limit on the address space does.
void LimitAddressSpace() {
#if !defined(__SANITIZE_ADDRESS__)
  std::ifstream status("/proc/self/statm");
  unsigned long pages = 0;
  status >> pages;
  const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (512UL << 20);
  const rlimit bound{limit, limit};
  setrlimit(RLIMIT_AS, &bound);
#endif
}

}  // namespace

// Lets the sanitizer's allocator refuse a block the way the system's heap would.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  test_support::DismissNextMessageBox(test_support::PrintMessageBox);
  if (argc > 2 && std::string_view(argv[2]) == "without-runtime") {
    const rlimit noCoreFile{0, 0};  // the abort leaves nothing behind
    setrlimit(RLIMIT_CORE, &noCoreFile);
  } else {
    platform::StartRuntime({});
  }
  LimitAddressSpace();
  const std::int32_t size = argc > 1 ? std::stoi(argv[1]) : 2147483647;
  void* block = platform::RuntimeAlloc(size);
  std::printf("allocated %p\n", block);
  return 0;
}
