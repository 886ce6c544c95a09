/*
 * Fetches one clip into a part file beside its final place and gives it the final name only after
 * a probe has found it playable. The constructor starts or resumes the transfer, Poll watches it
 * against the deadline, and Conclude sorts the outcome into done, resume later or discard. Finish
 * records the result, after which Poll only returns true; a caller polls until then and can drop
 * the object.
 */
#include "data/ClipDownload.h"

#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/BasicWebRequest.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {

void RemoveQuietly(const std::filesystem::path& path) {
    // The error_code overload reports a failed removal there instead of throwing.
    std::error_code error;
    std::filesystem::remove(path, error);
}

std::chrono::milliseconds ToMilliseconds(double seconds) {
    // 1.5 s gives 1500, and a negative, infinite or NaN value gives 0. The cap below keeps the
    // cast within range: 1e9 s becomes 1e12 ms.
    if (!std::isfinite(seconds) || seconds <= 0.0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(static_cast<long long>(std::min(seconds, 1e9) * 1000.0));
}

}  // namespace

std::filesystem::path PartialClipPath(const std::filesystem::path& clip) {
    std::filesystem::path part = clip;
    // Appends to the whole name, a.mp4 to a.mp4.part, so the part lies in the clip's own folder
    // and a rename is enough to finish.
    part += ".part";
    return part;
}

bool KeepClipIfPlayable(const std::filesystem::path& clip, const platform::ClipProbe& probe, platform::Logger& log) {
    std::error_code error;
    // symlink_status does not follow links, so a link shows up as a link and not as the file it
    // points to.
    const auto status = std::filesystem::symlink_status(clip, error);
    if (error || status.type() == std::filesystem::file_type::not_found) return false;
    if (status.type() != std::filesystem::file_type::regular) {
        // Not ours to remove (a folder, a link): leave it, and never count it as the clip.
        log.Error("The clip {} is not a regular file; it is left alone and not played", clip.string());
        return false;
    }
    const platform::ClipCheck check = probe(clip);
    if (check.playable) return true;
    RemoveQuietly(clip);
    log.Error("The clip {} is not a playable video ({}); it was removed and is fetched again", clip.string(), check.problem);
    return false;
}

// m_part is built from m_request.clip, and members are initialised in declaration order, so the
// class must declare m_request before m_part.
ClipDownload::ClipDownload(platform::WebClient& web, platform::ClipProbe probe, platform::Logger& log, Request request, double now)
    : m_log(log), m_probe(std::move(probe)), m_request(std::move(request)), m_part(PartialClipPath(m_request.clip)), m_startedAt(now) {
    platform::DownloadOptions options;
    options.file = m_part;
    options.maxBytes = m_request.limits.maxBytes;
    options.deadline = ToMilliseconds(m_request.limits.deadlineSeconds);
    std::error_code error;
    const auto partStatus = std::filesystem::symlink_status(m_part, error);
    if (!error && partStatus.type() != std::filesystem::file_type::not_found && partStatus.type() != std::filesystem::file_type::regular) {
        // Something else sits where the part goes; it cannot be written through.
        m_log.Error("Download failed: {} is in the way and is not a file {}", m_part.string(), m_request.name);
        Finish(false);
        return;
    }
    if (const auto had = platform::files::RegularFileSize(m_part); had && *had > 0) {
        // A part that has reached the size cap leaves no room for more, so it is dropped and the
        // fetch starts from zero; a cap of 0 sets no limit here. With a cap of 100 bytes, a part
        // of 99 is resumed and one of 100 is not.
        if (*had < options.maxBytes || options.maxBytes == 0) {
            options.resumeFrom = *had;
            m_log.Info("Resuming the download of {} after {} bytes", m_request.name, *had);
        } else {
            RemoveQuietly(m_part);
        }
    }
    m_transfer = web.Download(m_request.url, options);
}

ClipDownload::~ClipDownload() {
    if (m_transfer && !m_transfer->IsDone()) m_transfer->Abort();
}

float ClipDownload::Progress() const {
    if (m_finished) return m_succeeded ? 1.0f : 0.0f;
    return m_transfer ? m_transfer->Progress() : 0.0f;
}

bool ClipDownload::Poll(double now) {
    // Must come before the transfer is touched: the constructor may have finished early and left
    // m_transfer empty.
    if (m_finished) return true;
    if (!m_transfer->IsDone()) {
        const double deadline = m_request.limits.deadlineSeconds;
        if (deadline > 0.0 && now - m_startedAt >= deadline) {
            m_transfer->Abort();
            // What arrived is kept: a later start resumes it instead of starting over.
            m_log.Error("Download failed: the host did not send the whole clip within {:g} s {}", deadline, m_request.name);
            Finish(false);
            return true;
        }
        return false;
    }
    Conclude();
    return true;
}

void ClipDownload::Conclude() {
    platform::WebRequest& transfer = *m_transfer;
    if (!transfer.Succeeded()) {
        const std::string error = transfer.Error();
        const int status = transfer.StatusCode();
        // Status 0 does not count as an HTTP error, so a connection that failed without an answer
        // can still keep its part.
        const bool httpError = status != 0 && (status < 200 || status > 299);
        // A part is worth resuming only after a transfer that broke off; a refused size or
        // a host that cannot serve ranges would fail the same way again.
        const bool resumable = !httpError && !error.starts_with(platform::kWebBodyTooLarge) && error != platform::kWebWrongRange &&
                               platform::files::RegularFileSize(m_part).value_or(0) > 0;
        if (!resumable) RemoveQuietly(m_part);
        m_log.Error("Download failed: {} {}", error, m_request.name);
        Finish(false);
        return;
    }
    const platform::ClipCheck check = m_probe(m_part);
    if (!check.playable) {
        // A part left here would be picked up for resuming at the next start, although its content
        // is already known not to play.
        RemoveQuietly(m_part);
        m_log.Error("Download failed: the answer is not a playable video ({}) {}", check.problem, m_request.name);
        Finish(false);
        return;
    }
    // The rename comes last because a file under the final name is what later starts probe and
    // keep.
    if (!platform::files::CommitRename(m_part, m_request.clip)) {
        RemoveQuietly(m_part);
        m_log.Error("Download failed: cannot write {} {}", m_request.clip.string(), m_request.name);
        Finish(false);
        return;
    }
    m_log.Info("Video downloaded successfully: {} {}", m_request.url, m_request.clip.string());
    Finish(true);
}

void ClipDownload::Finish(bool succeeded) {
    m_finished = true;
    m_succeeded = succeeded;
}

}  // namespace brondel
