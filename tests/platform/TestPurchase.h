#pragma once

namespace crostic::test_purchase {

// The public half of a 1024-bit RSA key pair made for these tests (the private half was not kept);
// the record was signed with the private half by the openssl command line (dgst -sha1 -sign),
// not by the game.
inline constexpr const char* PUBLIC_KEY =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC6Kb/yH6U4XSlbdkUhxiqWZLkO6rphM5XIDJjJElEi340SAVE3RObOkZ+6RJu/"
    "JDpNrqj8FgoiXhpFH43tcXtb+1Zaiw5I2o4vg8Ty344TpKfcqGSPwl+"
    "EuPiZR2JsgZ1iU4rF9o0DSMCVLO1dWutWuKMeIL8Fg7xT3bb8ziRhkQIDAQAB";
inline constexpr const char* RECORD =
    "{\"orderId\":\"T.1\",\"packageName\":\"com.example.test\",\"productId\":\"coin_pack_500\","
    "\"purchaseTime\":1766534400000,\"purchaseState\":0,\"developerPayload\":\"\",\"purchaseToken\":\"tok-"
    "7f3a\"}";
inline constexpr const char* SIGNATURE =
    "CQR660/IVrmOvO0M1r9SPXb8za4VAt00oZi1dv9h/ppvmR+KKlDJFibtztSQsA36P8mzEQ7q2lcTjZKyh1+uxWBH194ev4tOEI2xwg/"
    "jh3VkxKqjdMuwpTcYEmgbrE5pqx86IabbJniR7jVktMSxGJ8AgwwCL4mhwe8PjAjEiJU=";
// A P-256 public key: a key, but not an RSA one.
inline constexpr const char* EC_PUBLIC_KEY =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEjFg7ZfWdW5gTSXZ2yKseYoh77ADt3xWgQphjsM3l252cJowpaQ1hsdvRe+"
    "Oo6tSZxs7QDm1iGnKWhh4hztwp+g==";

}  // namespace crostic::test_purchase
