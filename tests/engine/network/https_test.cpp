/*
 * Checks over a loopback TLS connection that the client refuses a certificate it cannot trace to a
 * trusted signer, and reports this through the request's callback. The server gets a key and
 * certificate made in memory and is wrapped in a LoopbackServer, which needs its handler before it
 * starts. Frames are then stepped until the callback has filled the Delivery.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/network/http_client.h"
#include "engine/testing/headless_driver.h"
#include "tests/engine/network/http_delivery.h"
#include "tests/engine/network/network_test_support.h"

namespace engine {
namespace {

using network_test::Delivery;
using network_test::LoopbackServer;
using network_test::recordingRequest;
using network_test::stepUntil;

// A TLS server whose certificate names 127.0.0.1 but is signed by itself, so that only trust
// is missing.
std::unique_ptr<httplib::Server> selfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) {
        ADD_FAILURE() << "cannot make a key and certificate";
        return nullptr;
    }
    // The field counts from zero, so 2 means X.509 v3, which the alternative name extension below
    // requires.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, so the dates give no ground for rejection.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert, altName, -1);
        X509_EXTENSION_free(altName);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    EXPECT_TRUE(server->is_valid());
    return server;
}

TEST(HttpsTest, UntrustedCertificateFailsBeforeAnythingIsSent) {
    HttpClient::destroyInstance();
    testing::HeadlessDriver driver;
    auto tlsServer = selfSignedServer();
    ASSERT_TRUE(tlsServer);
    LoopbackServer server(std::move(tlsServer));
    // Atomic because the handler runs on a server thread while the test reads the count on its
    // own.
    std::atomic<int> handled{0};
    server.server().Get("/ok", [&](const httplib::Request&, httplib::Response& response) {
        ++handled;
        response.set_content("fine", "text/plain");
    });
    ASSERT_TRUE(server.start());

    bool inFrame = false;
    Delivery delivery;
    HttpClient::getInstance()->send(
        recordingRequest(HttpRequest::Type::Get, server.url("/ok", "https"), delivery, inFrame));
    ASSERT_TRUE(stepUntil(driver, [&] { return delivery.calls > 0; }, 5, &inFrame));
    HttpClient::destroyInstance();

    EXPECT_EQ(delivery.code, -1);
    EXPECT_FALSE(delivery.succeeded);
    // The word ties the failure to the certificate; a refused connection would also give a failed
    // response.
    EXPECT_NE(delivery.error.find("certificate"), std::string::npos) << delivery.error;
    EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace engine
