# The headers outside Qt and src/ that the engine may include, for CheckLayering.cmake: the C++
# standard library (its headers are the lowercase names without an extension: <vector>,
# <cstdio>), the C standard library and POSIX as the system's C library provides them
# (<fcntl.h>, <sys/stat.h>) with the kernel's interface (<linux/openat2.h>), and the
# compiler's intrinsics (<emmintrin.h>). The network headers among them are left out, as
# QtNetwork is. Any other library (xcb, SQLite, ICU) the
# engine reaches only through src/platform.

set(C_LIBRARY_HEADERS
  # C
  assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h
  math.h setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h
  stdlib.h stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h
  # POSIX, but for its network headers
  aio.h cpio.h dirent.h dlfcn.h fcntl.h fmtmsg.h fnmatch.h ftw.h glob.h grp.h iconv.h
  langinfo.h libgen.h monetary.h mqueue.h nl_types.h poll.h pthread.h pwd.h regex.h sched.h
  search.h semaphore.h spawn.h strings.h syslog.h tar.h termios.h ulimit.h unistd.h utime.h
  utmpx.h wordexp.h)

# True in `out` when `included` is a header of the C++ or C standard library, of POSIX (with
# the system's own sys/ and linux/ headers) or of the compiler's intrinsics.
function(is_system_header included out)
  set(system FALSE)
  if(included MATCHES "^[a-z_]+$"
     OR included IN_LIST C_LIBRARY_HEADERS
     OR (included MATCHES "^(sys|linux)/[a-z0-9_]+\\.h$" AND NOT included MATCHES "^sys/(socket|un)\\.h$")
     OR included MATCHES "^[a-z0-9]*intrin\\.h$")
    set(system TRUE)
  endif()
  set(${out} ${system} PARENT_SCOPE)
endfunction()
