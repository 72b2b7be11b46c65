#include "shell/unzip_thread.h"

#include "shell/media_components.h"

void UnzipThread::run()
{
    m_succeeded = media_components::unpack(m_zipFile, m_unzipDir, &m_failure);
}
