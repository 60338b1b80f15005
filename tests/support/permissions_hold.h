// Root passes permission checks through its capability to override them; this thread lays it
// down while it lives (capabilities belong to a thread), so a read-only folder holds for root
// as for anyone else, and takes it up again after.
#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class permissions_hold_ {
 public:
  permissions_hold_() {
    if (::syscall(SYS_capget, &header_, kept_) != 0) return;
    if (!(kept_[0].effective & (1u << CAP_DAC_OVERRIDE))) return;
    __user_cap_data_struct less[2] = {kept_[0], kept_[1]};
    less[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
  }
  ~permissions_hold_() {
    if (dropped_) ::syscall(SYS_capset, &header_, kept_);
  }
  permissions_hold_(const permissions_hold_&) = delete;
  permissions_hold_& operator=(const permissions_hold_&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct kept_[2]{};
  bool dropped_ = false;
};
