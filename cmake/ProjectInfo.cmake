# Who publishes Sostra 2000 and where to reach them. The About window, the desktop metadata and
# the Debian package all read these, so a packager changes them in one place:
#   cmake -DSOSTRA_HOMEPAGE=https://... -DSOSTRA_EMAIL=... -DSOSTRA_MAINTAINER="Name <mail>"
include_guard(GLOBAL)

# The About window's line holds "Home  " and about 30 characters of address.
set(SOSTRA_HOMEPAGE "https://example.org/sostra2000"
    CACHE STRING "Home page shown in the About window and in the package metadata")
set(SOSTRA_EMAIL "sostra2000@example.org"
    CACHE STRING "Contact address shown in the About window and in the package metadata")
set(SOSTRA_MAINTAINER "Sostra 2000 developers <${SOSTRA_EMAIL}>"
    CACHE STRING "Maintainer field of the Debian package")
# "Freeware": free of charge, not free software. AppStream wants an SPDX expression, and an
# SPDX LicenseRef is how one names terms that have no SPDX identifier.
set(SOSTRA_LICENSE "LicenseRef-freeware"
    CACHE STRING "AppStream project_license of the program")

# The AppStream component id. example.org is reserved for examples (RFC 2606), so this id
# claims no one's domain; change it together with the home page once the project has its own.
set(SOSTRA_APPSTREAM_ID "org.example.sostra2000")
# The release that the program's own About window announces.
set(SOSTRA_RELEASE_DATE "2000-09-03")
