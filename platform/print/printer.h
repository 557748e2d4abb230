// SPDX-License-Identifier: MIT
// The printers of the system and a document sent to one of them. The print server is
// the system's own (or the one CUPS_SERVER names).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PrinterInfo {
    std::string name;
    std::string description;  // the printer's own information text, may be empty
    bool isDefault = false;
};

// The printers the server offers; false, with the reason in error, when it cannot be asked.
bool listPrinters(std::vector<PrinterInfo>& printers, std::string& error);

struct PrintOptions {
    std::string title;         // the job's name in the queue
    int copies = 1;
    std::string media = "A4";  // a media name the printer knows ("A4", "Letter", ...)
};

// Sends a PDF document to the printer as one job. The job's id, or 0 with the reason
// in error (no such printer, the server refused the job, the connection failed).
int printPdf(const std::string& printer, const std::vector<uint8_t>& pdf, const PrintOptions& options,
             std::string& error);

}  // namespace platform
