// libcurl's functions as the platform calls them, each forwarding to the installed libcurl,
// which is opened at the first call rather than at start-up: loading it with the TLS, LDAP,
// SSH and Kerberos libraries that it brings costs each start a few milliseconds and several
// MiB, and most runs never download. Without libcurl every call fails as libcurl does when it
// cannot start, so the download gives no answer.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>

namespace {

// Opened once and kept until the process ends, as a linked library would be.
class InstalledLibcurl {
 public:
  static const InstalledLibcurl& Get() {
    static const InstalledLibcurl library;
    return library;
  }

  // The library's own function of this name, or nullptr.
  template <class Function>
  [[nodiscard]] Function* Find(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<Function*>(dlsym(handle_, name)) : nullptr;
  }

 private:
  InstalledLibcurl() : handle_(dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL)) {}

  void* handle_;
};

}  // namespace

// Each forwarder looks its function up once.
#define SLR_LIBCURL(name) static auto* const real = InstalledLibcurl::Get().Find<decltype(::name)>(#name)

CURLcode curl_global_init(long flags) {
  SLR_LIBCURL(curl_global_init);
  return real != nullptr ? real(flags) : CURLE_FAILED_INIT;
}

void curl_global_cleanup() {
  SLR_LIBCURL(curl_global_cleanup);
  if (real != nullptr) real();
}

CURL* curl_easy_init() {
  SLR_LIBCURL(curl_easy_init);
  return real != nullptr ? real() : nullptr;
}

// The option's number tells the type of its one argument.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  SLR_LIBCURL(curl_easy_setopt);
  if (real == nullptr) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = real(curl, option, va_arg(arguments, long));
  } else if (option >= CURLOPTTYPE_FUNCTIONPOINT && option < CURLOPTTYPE_OFF_T) {
    result = real(curl, option, va_arg(arguments, void (*)()));
  } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
    result = real(curl, option, va_arg(arguments, curl_off_t));
  } else {
    result = real(curl, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return result;
}

CURLcode curl_easy_perform(CURL* curl) {
  SLR_LIBCURL(curl_easy_perform);
  return real != nullptr ? real(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl) {
  SLR_LIBCURL(curl_easy_cleanup);
  if (real != nullptr) real(curl);
}

// Every item is given back through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  SLR_LIBCURL(curl_easy_getinfo);
  if (real == nullptr) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  const CURLcode result = real(curl, info, va_arg(arguments, void*));
  va_end(arguments);
  return result;
}

void curl_easy_reset(CURL* curl) {
  SLR_LIBCURL(curl_easy_reset);
  if (real != nullptr) real(curl);
}

CURLHcode curl_easy_header(CURL* easy, const char* name, size_t index, unsigned int origin, int request,
                           curl_header** hout) {
  SLR_LIBCURL(curl_easy_header);
  return real != nullptr ? real(easy, name, index, origin, request, hout) : CURLHE_NOT_BUILT_IN;
}

CURLSH* curl_share_init() {
  SLR_LIBCURL(curl_share_init);
  return real != nullptr ? real() : nullptr;
}

// What is shared or unshared comes as an int, the lock functions as function pointers.
CURLSHcode curl_share_setopt(CURLSH* share, CURLSHoption option, ...) {
  SLR_LIBCURL(curl_share_setopt);
  if (real == nullptr) return CURLSHE_NOT_BUILT_IN;
  va_list arguments;
  va_start(arguments, option);
  CURLSHcode result;
  if (option == CURLSHOPT_SHARE || option == CURLSHOPT_UNSHARE) {
    result = real(share, option, va_arg(arguments, int));
  } else if (option == CURLSHOPT_LOCKFUNC || option == CURLSHOPT_UNLOCKFUNC) {
    result = real(share, option, va_arg(arguments, void (*)()));
  } else {
    result = real(share, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return result;
}

CURLSHcode curl_share_cleanup(CURLSH* share) {
  SLR_LIBCURL(curl_share_cleanup);
  return real != nullptr ? real(share) : CURLSHE_INVALID;
}

curl_slist* curl_slist_append(curl_slist* list, const char* data) {
  SLR_LIBCURL(curl_slist_append);
  return real != nullptr ? real(list, data) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  SLR_LIBCURL(curl_slist_free_all);
  if (real != nullptr) real(list);
}

CURLU* curl_url() {
  SLR_LIBCURL(curl_url);
  return real != nullptr ? real() : nullptr;
}

void curl_url_cleanup(CURLU* url) {
  SLR_LIBCURL(curl_url_cleanup);
  if (real != nullptr) real(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
  SLR_LIBCURL(curl_url_set);
  return real != nullptr ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
  SLR_LIBCURL(curl_url_get);
  return real != nullptr ? real(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void* block) {
  SLR_LIBCURL(curl_free);
  if (real != nullptr) real(block);
}
