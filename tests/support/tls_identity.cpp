/*
 * Builds a P-256 key and a certificate that names itself as issuer, all in memory. The constructor
 * fills in the fields and extensions and signs last; CertificatePem then writes the certificate
 * out as text. A step that fails its Require throws std::runtime_error.
 */
#include "tls_identity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace test_support {
namespace {

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Require(extension != nullptr, "extension");
  // X509_add_ext stores a copy, so ours is freed before the result is checked, and a throw does
  // not leak it.
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  Require(added, "adding an extension");
}

}  // namespace

TlsIdentity::TlsIdentity(const std::string& subjectAltName) {
  key_ = EVP_EC_gen("P-256");
  certificate_ = X509_new();
  Require(key_ != nullptr && certificate_ != nullptr, "key");
  // Versions count from zero: 2 means X.509 v3, the one that may carry extensions.
  X509_set_version(certificate_, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(certificate_);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("local test server"),
                             -1, -1, 0);
  X509_set_issuer_name(certificate_, name);
  X509_set_pubkey(certificate_, key_);
  AddExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate_, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(certificate_, NID_subject_alt_name, subjectAltName);
  // The signature covers the fields and extensions set above, so it has to come after them.
  Require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "signing");
}

TlsIdentity::~TlsIdentity() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

std::string TlsIdentity::CertificatePem() const {
  BIO* memory = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(memory, certificate_);
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory, &data);
  // The pointer leads into the BIO's own buffer, so the text is copied out before BIO_free.
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(memory);
  return pem;
}

}  // namespace test_support
