// SPDX-License-Identifier: MIT
// The serial number of an X.509 certificate in DER form.
#pragma once

namespace crypto {

constexpr int SERIAL_CAPACITY = 50;
constexpr int SERIAL_MISSING = -8805;   // the certificate has no second tbsCertificate element
constexpr int SERIAL_TOO_LONG = -8806;  // more content bytes than SERIAL_CAPACITY

// Copies the content bytes of the second element of the tbsCertificate (the
// serialNumber INTEGER of a version 3 certificate, any leading zero byte included)
// to `out`, which has room for SERIAL_CAPACITY bytes. Returns their number, or a
// negative code and copies nothing.
int extractCertificateSerial(const unsigned char* certificate, int length, unsigned char* out);

}  // namespace crypto
