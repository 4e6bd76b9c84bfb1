#include "platform/descriptions.h"

#include <cerrno>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace krp {
namespace {

using testing::EndsWith;
using testing::Not;
using testing::StartsWith;

TEST(Descriptions, ChaqueErreurDesFichiersASaPhrase) {
    // Every cause that opening, locking, reading, writing, flushing, renaming or listing a
    // file can give, on a local disk or a network one.
    for (const int numero :
         {ENOENT,  ENOTDIR,   EISDIR,    EACCES,       EPERM,    ENOSPC,      EDQUOT,
          EFBIG,   EROFS,     EIO,       ENAMETOOLONG, ELOOP,    EMFILE,      ENFILE,
          EBUSY,   ETXTBSY,   EAGAIN,    EDEADLK,      EXDEV,    EEXIST,      ENOTEMPTY,
          ENXIO,   ENODEV,    EINVAL,    EOPNOTSUPP,   ENOSYS,   ENOTTY,      ESPIPE,
          ENOMEM,  EOVERFLOW, EMLINK,    EBADF,        ENOLCK,   EINTR,       EFAULT,
          ESTALE,  ETIMEDOUT, ENOTCONN,  ECONNRESET,   ENETDOWN, ENETUNREACH, EHOSTUNREACH,
          ENOLINK, ECOMM,     EREMOTEIO, EUCLEAN,      EBADMSG,  ENOMEDIUM,   ECANCELED}) {
        const std::string texte = DescriptionErreurSysteme(numero, "/d/r.krp");
        EXPECT_THAT(texte, Not(StartsWith("Erreur système inattendue"))) << numero;
        EXPECT_THAT(texte, EndsWith("\u00a0: /d/r.krp")) << numero;
    }
    EXPECT_EQ(DescriptionErreurSysteme(ENOENT, "/d/r.krp"),
              "Fichier ou dossier introuvable\u00a0: /d/r.krp");
    // One the file work never meets still gets words, not a bare number.
    EXPECT_EQ(DescriptionErreurSysteme(EPROTO, "/f"),
              "Erreur système inattendue (code " + std::to_string(EPROTO) + ")\u00a0: /f");
}

}  // namespace
}  // namespace krp
