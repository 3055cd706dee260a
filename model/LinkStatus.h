#pragma once

/** What the model needs to know of the mixer link: whether a mixer is connected
    and which model family is chosen. The communication controller answers these;
    until one is installed the editor is offline with model family 0. */
class LinkStatus
{
public:
    virtual ~LinkStatus() = default;
    virtual bool isConnected() const = 0;
    virtual int modelIndex() const = 0;
};

void setLinkStatus (const LinkStatus* status) noexcept;

/** True while a mixer is connected (false when no controller is installed). */
bool isMixerConnected() noexcept;

/** Model family 0-3 of the connected or chosen mixer (0 without a controller). */
int currentModelIndex() noexcept;
