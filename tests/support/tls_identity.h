#pragma once

#include <openssl/types.h>

#include <memory>
#include <string>

namespace test_support {

// A throw-away self-signed certificate and its key, made in memory for one test server.
class TlsIdentity {
 public:
  // subjectAltName such as "IP:127.0.0.1" or "DNS:other.example".
  explicit TlsIdentity(const std::string& subjectAltName = "IP:127.0.0.1");
  ~TlsIdentity();
  TlsIdentity(const TlsIdentity&) = delete;
  TlsIdentity& operator=(const TlsIdentity&) = delete;

  [[nodiscard]] X509* Certificate() const { return certificate_; }
  [[nodiscard]] EVP_PKEY* Key() const { return key_; }
  // The certificate in PEM form, to be trusted as its own issuer.
  [[nodiscard]] std::string CertificatePem() const;

 private:
  EVP_PKEY* key_ = nullptr;
  X509* certificate_ = nullptr;
};

}  // namespace test_support
