/*
 * Runs one fetch from URL text to body and follows redirects itself, one hop at a time on a single
 * libcurl handle. FetchUrl prepares the URL, obtains the shared client, then loops: ConfigureHop
 * sets up the handle, libcurl performs the transfer, and a redirect answer supplies the next hop.
 * The error buffer and body builder serve the whole call, and one deadline bounds all its hops.
 */
#include "platform/http/http_fetch.h"

#include <array>
#include <chrono>

#include "platform/http/body_gatherer.h"
#include "platform/http/curl_handles.h"
#include "platform/http/http_hop.h"
#include "platform/text/constant_area.h"

namespace platform {
namespace {

// Pieces of up to 100 KiB, the largest that a Content-Length asks for.
constexpr long kPieceSize = 102400;

// Sets options one after another and keeps the first failure.
class OptionSetter {
 public:
  explicit OptionSetter(CURL* handle) noexcept : handle_(handle) {}
  // curl_easy_setopt is variadic, so the value travels in exactly the type deduced here; numeric
  // options must arrive as long, which is why callers cast them.
  template <typename Value>
  void operator()(CURLoption option, Value value) noexcept {
    if (result_ == CURLE_OK) result_ = curl_easy_setopt(handle_, option, value);
  }
  [[nodiscard]] CURLcode Result() const noexcept { return result_; }

 private:
  CURL* handle_;
  CURLcode result_ = CURLE_OK;
};

struct HopResources {
  const HttpClient& client;
  const HttpSettings& settings;
  curl_slist* headers;
  BodyGatherer& gatherer;
  char* errorBuffer;
  std::chrono::milliseconds timeLeft;  // of the whole call
};

CURLcode ConfigureHop(CURL* handle, const HttpHop& hop, const HopResources& with) {
  // Clears the previous hop's options, so the first hop's credentials and request target cannot
  // carry over to a redirect, while libcurl keeps its open connections for reuse.
  curl_easy_reset(handle);
  OptionSetter set(handle);
  set(CURLOPT_ERRORBUFFER, with.errorBuffer);
  set(CURLOPT_SHARE, with.client.Share());
  set(CURLOPT_URL, hop.curlUrl.c_str());
  if (!hop.requestTarget.empty()) set(CURLOPT_REQUEST_TARGET, hop.requestTarget.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  set(CURLOPT_USERAGENT, HttpClient::UserAgent());
  set(CURLOPT_HTTPHEADER, with.headers);
  if (hop.sendCredentials) {
    set(CURLOPT_USERNAME, hop.userName.c_str());
    set(CURLOPT_PASSWORD, hop.password.c_str());
  }
  // The proxy was chosen from the environment already; libcurl must not choose again.
  set(CURLOPT_PROXY, hop.proxy.c_str());
  set(CURLOPT_NOPROXY, "");
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(with.settings.connectTimeout.count()));
  set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(with.settings.stallTime.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(with.timeLeft.count()));
  if (!with.settings.trustedCertificatesPem.empty()) {
    // CURL_BLOB_COPY has libcurl take its own copy, so this local may go out of scope before the
    // transfer.
    curl_blob certificates{const_cast<char*>(with.settings.trustedCertificatesPem.data()),
                           with.settings.trustedCertificatesPem.size(), CURL_BLOB_COPY};
    set(CURLOPT_CAINFO_BLOB, &certificates);
  }
  set(CURLOPT_BUFFERSIZE, kPieceSize);
  set(CURLOPT_WRITEFUNCTION, &BodyGatherer::Write);
  set(CURLOPT_WRITEDATA, &with.gatherer);
  return set.Result();
}

HttpOutcome Failed(HttpFailure failure) {
  HttpOutcome outcome;
  outcome.failure = failure;
  return outcome;
}

// The call's time ran out before a hop could start: as if its transfer had timed out at once.
HttpOutcome OutOfTime() {
  HttpOutcome outcome = Failed(HttpFailure::kTransferFailed);
  outcome.curlCode = CURLE_OPERATION_TIMEDOUT;
  return outcome;
}

}  // namespace

HttpOutcome FetchUrl(std::string_view url, const HttpSettings& settings, SharedHttpClient& sharedClient) {
  using Clock = std::chrono::steady_clock;
  // Taken before the URL is parsed and the client opened, so that work counts against totalTime
  // too.
  const Clock::time_point deadline = Clock::now() + settings.totalTime;
  const PreparedUrl prepared = PrepareRequestUrl(url);
  if (prepared.error != UrlError::kNone) {
    HttpOutcome outcome = Failed(HttpFailure::kUnusableUrl);
    outcome.urlError = prepared.error;
    return outcome;
  }
  const HttpClient* client = sharedClient.Get();
  if (client == nullptr) return Failed(HttpFailure::kClientNotOpened);

  const CurlEasy handle(curl_easy_init());
  CurlHeaderList headers(curl_slist_append(nullptr, Constants().acceptHeader.data()));
  if (!handle || !headers) return Failed(HttpFailure::kRequestNotPrepared);

  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
  ByteSetBuilder body;
  HttpHop hop = FirstHop(prepared.url, settings.readEnvironment);
  for (int redirects = 0;; ++redirects) {
    // Rounded up because libcurl reads a zero timeout as no limit: 0.4 ms left becomes 1 ms, while
    // -0.4 ms becomes 0 and ends the call.
    const auto timeLeft = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (timeLeft <= std::chrono::milliseconds::zero()) return OutOfTime();
    // A new gatherer per hop, since its decision and declared length belong to one answer; the
    // body builder is shared.
    BodyGatherer gatherer(handle.get(), body);
    if (ConfigureHop(handle.get(), hop, {*client, settings, headers.get(), gatherer, errorBuffer.data(), timeLeft}) !=
        CURLE_OK) {
      return Failed(HttpFailure::kRequestNotPrepared);
    }
    errorBuffer.front() = '\0';
    const CURLcode transferred = curl_easy_perform(handle.get());

    // Asked before the transfer's result is looked at, so a redirect whose own body failed to
    // arrive is still followed. The text belongs to the handle, and RedirectHop is done with it
    // before the next reset.
    if (const char* location = RedirectLocation(handle.get())) {
      // With maxRedirects at 20, a redirect in answer to the 21st request ends the call.
      if (redirects == settings.maxRedirects) return Failed(HttpFailure::kTooManyRedirects);
      std::optional<HttpHop> next = RedirectHop(hop.curlUrl, location, settings.readEnvironment);
      if (!next) return Failed(HttpFailure::kRedirectNotFollowed);
      hop = std::move(*next);
      continue;
    }
    HttpOutcome outcome;
    outcome.body = std::move(body).Finish();
    if (transferred != CURLE_OK) {
      outcome.failure = HttpFailure::kTransferFailed;
      outcome.curlCode = transferred;
      outcome.curlMessage = errorBuffer.data();
    }
    return outcome;
  }
}

}  // namespace platform
