// SPDX-License-Identifier: MIT
#include "platform/print/printer.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct DestsDeleter {
    int count;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

struct OptionsDeleter {
    int count;
    void operator()(cups_option_t* options) const { cupsFreeOptions(count, options); }
};

std::string lastError(const char* what) {
    const char* reason = cupsLastErrorString();
    return std::string(what) + ": " + (reason && *reason ? reason : "no answer from the print server");
}

// CUPS reports a server it cannot reach as a printer that does not exist.
bool serverAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

// The server as CUPS_SERVER names it: a host and port, or a local socket's path.
std::string serverName() {
    const std::string server = cupsServer();
    return server.empty() || server[0] == '/' ? server : server + ":" + std::to_string(ippPort());
}

std::string unreachable() { return "cannot reach the print server " + serverName(); }

}  // namespace

bool listPrinters(std::vector<PrinterInfo>& printers, std::string& error) {
    printers.clear();
    cups_dest_t* raw = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &raw);
    std::unique_ptr<cups_dest_t, DestsDeleter> dests(raw, DestsDeleter{count});
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = serverAnswers() ? lastError("cannot list the printers") : unreachable();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = raw[i];
        if (dest.instance) continue;  // instances are option sets of a printer listed already
        const char* info = cupsGetOption("printer-info", dest.num_options, dest.options);
        printers.push_back({dest.name, info ? info : "", dest.is_default != 0});
    }
    return true;
}

int printPdf(const std::string& printer, const std::vector<uint8_t>& pdf, const PrintOptions& options,
             std::string& error) {
    std::unique_ptr<cups_dest_t, DestsDeleter> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr),
                                                    DestsDeleter{1});
    if (!dest) {
        error = serverAnswers() ? "no printer named " + printer + " on the print server " + serverName()
                                : unreachable();
        return 0;
    }
    cups_option_t* raw = nullptr;
    int count = cupsAddOption(CUPS_COPIES, std::to_string(options.copies).c_str(), 0, &raw);
    count = cupsAddOption(CUPS_MEDIA, options.media.c_str(), count, &raw);
    std::unique_ptr<cups_option_t, OptionsDeleter> owned(raw, OptionsDeleter{count});

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), options.title.c_str(), count, owned.get());
    if (job == 0) {
        error = lastError(("the printer " + printer + " refused the job").c_str());
        return 0;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, options.title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    constexpr size_t CHUNK = 64 * 1024;
    for (size_t at = 0; sent && at < pdf.size(); at += CHUNK) {
        const size_t n = std::min(CHUNK, pdf.size() - at);
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data() + at), n) ==
               HTTP_STATUS_CONTINUE;
    }
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = lastError(("the job could not be sent to " + printer).c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
        return 0;
    }
    return job;
}

}  // namespace platform
