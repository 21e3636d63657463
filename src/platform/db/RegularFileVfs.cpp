#include "RegularFileVfs.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static_assert((RegularFileVfs::NotRegularCode & 0xff) == SQLITE_CANTOPEN);

namespace RegularFileVfs {

namespace {

thread_local QByteArray refusedName;

// One layer over one file system of SQLite's (its default one at the time of the open, the
// "unix" one but where a test puts its own in front), with one rule for side names.
struct Layer
{
    sqlite3_vfs vfs;
    sqlite3_vfs *base;
    SideFiles sideFiles;
    QByteArray name;
};

Layer &layerOf(sqlite3_vfs *vfs)
{
    return *static_cast<Layer *>(vfs->pAppData);
}

sqlite3_vfs *baseOf(sqlite3_vfs *vfs)
{
    return layerOf(vfs).base;
}

bool removes(sqlite3_vfs *vfs)
{
    return layerOf(vfs).sideFiles == SideFiles::Remove;
}

// Whether something other than a regular file is under `name` (a link followed), looked at
// without opening it. A name that cannot be looked at holds nothing to wait on: SQLite's own
// open of it fails at once.
bool holdsNoRegularFile(const char *name)
{
    struct stat info;
    return ::stat(name, &info) == 0 && !S_ISREG(info.st_mode);
}

bool endsWith(const char *name, const char *suffix)
{
    const size_t length = std::strlen(name);
    const size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0;
}

// A journal's or WAL's name holds nothing or a regular file when this returns; through the
// removing layer something else there is removed (a folder only when it is empty).
bool clearSideName(sqlite3_vfs *layer, const char *name)
{
    struct stat info;
    if (::lstat(name, &info) != 0 || S_ISREG(info.st_mode))
        return true;
    if (!removes(layer))
        return false;
    const int removed = S_ISDIR(info.st_mode) ? ::rmdir(name) : ::unlink(name);
    return removed == 0 || errno == ENOENT;
}

int refuse(sqlite3_file *file, const char *name)
{
    refusedName = QByteArray(name);
    file->pMethods = nullptr; // nothing to close
    return NotRegularCode;
}

int layerOpen(sqlite3_vfs *layer, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    if (name) {
        if (flags & SQLITE_OPEN_MAIN_DB) {
            if (holdsNoRegularFile(name))
                return refuse(file, name);
        } else if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
            if (!clearSideName(layer, name))
                return refuse(file, name);
            // The shared memory beside a WAL is opened by the WAL's code, not here.
            if ((flags & SQLITE_OPEN_WAL) && endsWith(name, "-wal")) {
                const QByteArray wal(name);
                const QByteArray shm = wal.left(wal.size() - 4).append("-shm");
                if (!clearSideName(layer, shm.constData()))
                    return refuse(file, shm.constData());
            }
        }
    }
    sqlite3_vfs *base = baseOf(layer);
    return base->xOpen(base, name, file, flags, outFlags);
}

int layerAccess(sqlite3_vfs *layer, const char *name, int flags, int *result)
{
    // SQLite asks whether a journal or a WAL is there before it opens one: what the removing
    // layer removes is not there.
    const bool sideName = endsWith(name, "-journal") || endsWith(name, "-wal");
    if (flags == SQLITE_ACCESS_EXISTS && sideName && removes(layer))
        clearSideName(layer, name);
    sqlite3_vfs *base = baseOf(layer);
    return base->xAccess(base, name, flags, result);
}

// Everything else is the base's own.
int layerDelete(sqlite3_vfs *layer, const char *name, int syncDir)
{
    return baseOf(layer)->xDelete(baseOf(layer), name, syncDir);
}
int layerFullPathname(sqlite3_vfs *layer, const char *name, int size, char *out)
{
    return baseOf(layer)->xFullPathname(baseOf(layer), name, size, out);
}
void *layerDlOpen(sqlite3_vfs *layer, const char *name)
{
    return baseOf(layer)->xDlOpen(baseOf(layer), name);
}
void layerDlError(sqlite3_vfs *layer, int size, char *message)
{
    baseOf(layer)->xDlError(baseOf(layer), size, message);
}
void (*layerDlSym(sqlite3_vfs *layer, void *library, const char *symbol))(void)
{
    return baseOf(layer)->xDlSym(baseOf(layer), library, symbol);
}
void layerDlClose(sqlite3_vfs *layer, void *library)
{
    baseOf(layer)->xDlClose(baseOf(layer), library);
}
int layerRandomness(sqlite3_vfs *layer, int size, char *out)
{
    return baseOf(layer)->xRandomness(baseOf(layer), size, out);
}
int layerSleep(sqlite3_vfs *layer, int microseconds)
{
    return baseOf(layer)->xSleep(baseOf(layer), microseconds);
}
int layerCurrentTime(sqlite3_vfs *layer, double *now)
{
    return baseOf(layer)->xCurrentTime(baseOf(layer), now);
}
int layerLastError(sqlite3_vfs *layer, int size, char *message)
{
    return baseOf(layer)->xGetLastError(baseOf(layer), size, message);
}
int layerCurrentTimeInt64(sqlite3_vfs *layer, sqlite3_int64 *now)
{
    return baseOf(layer)->xCurrentTimeInt64(baseOf(layer), now);
}

void fill(Layer &layer)
{
    sqlite3_vfs &vfs = layer.vfs;
    vfs.iVersion = 2;
    vfs.szOsFile = layer.base->szOsFile; // the base's own files are opened in it
    vfs.mxPathname = layer.base->mxPathname;
    vfs.zName = layer.name.constData();
    vfs.pAppData = &layer;
    vfs.xOpen = layerOpen;
    vfs.xDelete = layerDelete;
    vfs.xAccess = layerAccess;
    vfs.xFullPathname = layerFullPathname;
    vfs.xDlOpen = layerDlOpen;
    vfs.xDlError = layerDlError;
    vfs.xDlSym = layerDlSym;
    vfs.xDlClose = layerDlClose;
    vfs.xRandomness = layerRandomness;
    vfs.xSleep = layerSleep;
    vfs.xCurrentTime = layerCurrentTime;
    vfs.xGetLastError = layerLastError;
    vfs.xCurrentTimeInt64 = layerCurrentTimeInt64;
}

} // namespace

const char *name(SideFiles sideFiles)
{
    // Layers live as long as the process: a connection keeps using its layer.
    static std::mutex mutex;
    static std::vector<std::unique_ptr<Layer>> layers;
    sqlite3_vfs *base = sqlite3_vfs_find(nullptr);
    if (!base || base->iVersion < 2)
        return nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const std::unique_ptr<Layer> &layer : layers)
        if (layer->base == base && layer->sideFiles == sideFiles)
            return layer->vfs.zName;
    auto layer = std::make_unique<Layer>();
    layer->base = base;
    layer->sideFiles = sideFiles;
    layer->name = QByteArray("regular-files-").append(QByteArray::number(qulonglong(layers.size())));
    fill(*layer);
    if (sqlite3_vfs_register(&layer->vfs, 0) != SQLITE_OK)
        return nullptr;
    layers.push_back(std::move(layer));
    return layers.back()->vfs.zName;
}

QByteArray lastRefused()
{
    return refusedName;
}

} // namespace RegularFileVfs
