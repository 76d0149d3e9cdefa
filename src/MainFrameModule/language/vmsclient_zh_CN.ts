<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AccessOperatorWidget</name>
    <message>
        <source>Manual release</source>
        <translation>人工放行</translation>
    </message>
    <message>
        <source>Refuse to pass</source>
        <translation>拒绝通行</translation>
    </message>
</context>
<context>
    <name>AccessRegisterWidget</name>
    <message>
        <source>Manual pass register</source>
        <translation>人工放行登记</translation>
    </message>
    <message>
        <source>Pass Reason:</source>
        <translation>放行原因:</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Visitor:</source>
        <translation>访客:</translation>
    </message>
    <message>
        <source>Employee:</source>
        <translation>被访人:</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>证件:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>号码:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>Visit reason:</source>
        <translation>来访事由:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Artificial cognition</source>
        <translation>人工识别</translation>
    </message>
    <message>
        <source>Foreign visitor</source>
        <translation>外来访客</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>License</source>
        <translation>驾驶证</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AccountEditor</name>
    <message>
        <source>UserRight:</source>
        <translation>用户权限：</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>AddCruisePointWidget</name>
    <message>
        <source>Add cruise point</source>
        <translation>添加巡航点</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preset Point:</source>
        <translation>预置点:</translation>
    </message>
    <message>
        <source>Cruise Time(S):</source>
        <translation>巡航时间(秒):</translation>
    </message>
    <message>
        <source>Cruise Speed:</source>
        <translation>巡航速度:</translation>
    </message>
</context>
<context>
    <name>AddDevicePage</name>
    <message>
        <source>Device Name:</source>
        <translation>设备名称：</translation>
    </message>
    <message>
        <source>Login Style:</source>
        <translation>登录方式：</translation>
    </message>
    <message>
        <source>IP/Domain Name:</source>
        <translation>IP/域名：</translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation>设备端口：</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>厂商：</translation>
    </message>
    <message>
        <source>Device Style:</source>
        <translation>设备型号：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Video Input:</source>
        <translation>视频输入：</translation>
    </message>
    <message>
        <source>Alarm Input:</source>
        <translation>报警输入：</translation>
    </message>
    <message>
        <source>Alarm Output:</source>
        <translation>报警输出：</translation>
    </message>
    <message>
        <source>Intelligent Code:</source>
        <translation>智能码：</translation>
    </message>
    <message>
        <source>Common Login</source>
        <translation>普通登录</translation>
    </message>
    <message>
        <source>P2P Login</source>
        <translation>P2P登录</translation>
    </message>
    <message>
        <source>Reverse Login</source>
        <translation>反向登录</translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation>获取设备信息</translation>
    </message>
    <message>
        <source>save and continue</source>
        <translation>保存并继续</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>group by device</source>
        <translation>按设备分组</translation>
    </message>
    <message>
        <source>save alarm video</source>
        <translation>保存报警录像</translation>
    </message>
    <message>
        <source>Device Edit</source>
        <translation>设备编辑</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>解码器</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>设备类型：</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>unchanged unless typed</source>
        <translation>不输入则保持不变</translation>
    </message>
    <message>
        <source>P2PAccount:</source>
        <translation>P2P账号：</translation>
    </message>
    <message>
        <source>Maker 1</source>
        <translation>厂商1</translation>
    </message>
    <message>
        <source>Maker 2</source>
        <translation>厂商2</translation>
    </message>
    <message>
        <source>Maker 3</source>
        <translation>厂商3</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>Maker 7</source>
        <translation>厂商7</translation>
    </message>
</context>
<context>
    <name>AddViewWidget</name>
    <message>
        <source>Add view:</source>
        <translation>添加视图：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save view</source>
        <translation>保存视图</translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeSet</name>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>This channel</source>
        <translation>本通道</translation>
    </message>
    <message>
        <source>Same group all channels</source>
        <translation>同组所有通道</translation>
    </message>
    <message>
        <source>Same device all channels</source>
        <translation>同设备所有通道</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message numerus="yes">
        <source>%n subscription(s) could not be stored, please try again!</source>
        <translation>
            <numerusform>%n 个订阅未能保存，请重试！</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeTable</name>
    <message>
        <source>NO.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>PGroup</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>PDevice</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Set the parameter area</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>The subscription could not be stored, it stays as it was!</source>
        <translation>订阅未能保存，保持原状！</translation>
    </message>
    <message>
        <source>Please subscribe first!</source>
        <translation>请先订阅！</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>The subscription could not be deleted, it is kept!</source>
        <translation>订阅未能删除，已保留！</translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeUI</name>
    <message>
        <source>%1 listed channel(s) have no subscription yet and will not be listed again after a restart.
Leave them unsubscribed?</source>
        <translation>列表中有 %1 个通道尚未订阅，重启后将不再列出。
不订阅就离开吗？</translation>
    </message>
</context>
<context>
    <name>ArchiveStoreFile</name>
    <message>
        <source>%1 is not a database.</source>
        <translation>%1 不是数据库。</translation>
    </message>
    <message>
        <source>%1 is damaged.</source>
        <translation>%1 已损坏。</translation>
    </message>
    <message>
        <source>%1 holds triggers or views.</source>
        <translation>%1 含有触发器或视图。</translation>
    </message>
    <message>
        <source>%1 does not hold the tables of its store.</source>
        <translation>%1 不包含其存储所需的表。</translation>
    </message>
</context>
<context>
    <name>ArchiveWork</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation>视频丢失</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>遮挡</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>智能分析</translation>
    </message>
</context>
<context>
    <name>BasicDeviceWidget</name>
    <message>
        <source>Event Store Disk:</source>
        <translation>事件存储磁盘：</translation>
    </message>
    <message>
        <source>Space Limit:</source>
        <translation>空间限制：</translation>
    </message>
    <message>
        <source>AlarmPiCover:</source>
        <translation>报警图片保存：</translation>
    </message>
    <message>
        <source>Input Space Limit</source>
        <translation>输入空间限制</translation>
    </message>
    <message>
        <source>Day,when it is 0, it is saved permanently</source>
        <translation>天，为0时永久保存</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Log Keep Time:</source>
        <translation>日志保存时间：</translation>
    </message>
    <message>
        <source>Display Aspect:</source>
        <translation>显示比例：</translation>
    </message>
    <message>
        <source>Net Capable:</source>
        <translation>网络能力：</translation>
    </message>
    <message>
        <source>Play Capable:</source>
        <translation>播放性能：</translation>
    </message>
    <message>
        <source>Capture Format:</source>
        <translation>抓图格式：</translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation>时间格式：</translation>
    </message>
    <message>
        <source>Time Setting:</source>
        <translation>时间设置：</translation>
    </message>
    <message>
        <source>System Language:</source>
        <translation>系统语言：</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7天</translation>
    </message>
    <message>
        <source>15 days</source>
        <translation>15天</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30天</translation>
    </message>
    <message>
        <source>60 days</source>
        <translation>60天</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90天</translation>
    </message>
    <message>
        <source>Full window</source>
        <translation>充满窗口</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>原始大小</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Quality Priority</source>
        <translation>画质优先</translation>
    </message>
    <message>
        <source>Fluent Priority</source>
        <translation>流畅优先</translation>
    </message>
    <message>
        <source>12-Hour</source>
        <translation>12小时制</translation>
    </message>
    <message>
        <source>24-Hour</source>
        <translation>24小时制</translation>
    </message>
    <message>
        <source>Synchro Time</source>
        <translation>同步时间</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>选择目录</translation>
    </message>
</context>
<context>
    <name>BasicSettings</name>
    <message>
        <source>Alarm storage days input is illegal!</source>
        <translation>报警存储天数输入不合法！</translation>
    </message>
    <message>
        <source>Number of alarm storage days:
Greater than or equal to 0, less than 300</source>
        <translation>报警存储天数：
大于等于0，小于300</translation>
    </message>
    <message>
        <source>Space limit: a whole number of GB from %1 to %2</source>
        <translation>空间限制：%1 到 %2 之间的整数（GB）</translation>
    </message>
    <message>
        <source>The event store folder %1 is missing or cannot be written!</source>
        <translation>事件存储文件夹 %1 不存在或不可写！</translation>
    </message>
</context>
<context>
    <name>BlackGuestWindow</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>报警：</translation>
    </message>
    <message>
        <source>Important:</source>
        <translation>重要：</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>一般：</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation>弹窗联动</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation>暂停刷新</translation>
    </message>
</context>
<context>
    <name>ChannelPickRules</name>
    <message>
        <source>%1 channels numbered 1000 or above were left out: plans and subscriptions name channels up to number 999.</source>
        <translation>已略去 %1 个编号为 1000 及以上的通道：预案和订阅只能指定编号至 999 的通道。</translation>
    </message>
</context>
<context>
    <name>LoginResultText</name>
    <message>
        <source>Wrong Passwd</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation>设备已锁定</translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation>已加入黑名单</translation>
    </message>
    <message>
        <source>System busy</source>
        <translation>系统忙</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
</context>
<context>
    <name>MonitorViews</name>
    <message>
        <source>View Plan is empty!</source>
        <translation>预案视图为空！</translation>
    </message>
</context>
<context>
    <name>CSearchTree</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
</context>
<context>
    <name>ChannelDeleteButton</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ChannelTableManageWidget</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>ChannelWindowWidget</name>
    <message>
        <source>Add mark</source>
        <translation>添加标记</translation>
    </message>
    <message>
        <source>Delete mark</source>
        <translation>删除标记</translation>
    </message>
    <message>
        <source>No records here!</source>
        <translation>此处没有录像！</translation>
    </message>
    <message>
        <source>No record found!</source>
        <translation>未找到录像！</translation>
    </message>
    <message>
        <source>Device offline: the search runs again when it returns.</source>
        <translation>设备离线：设备恢复后将重新搜索。</translation>
    </message>
    <message>
        <source>No answer from the device!</source>
        <translation>设备无应答！</translation>
    </message>
</context>
<context>
    <name>CompareManageWidget</name>
    <message>
        <source>Select Services</source>
        <translation>选择服务器</translation>
    </message>
    <message>
        <source>Channels Manage</source>
        <translation>通道管理</translation>
    </message>
</context>
<context>
    <name>ConfigArchive</name>
    <message>
        <source>The archive could not be unpacked!</source>
        <translation>无法解压配置文件！</translation>
    </message>
    <message>
        <source>The archive is larger than allowed!</source>
        <translation>配置文件超过允许的大小！</translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation>无效的配置文件！</translation>
    </message>
    <message>
        <source>There is not enough free disk space to unpack the archive!</source>
        <translation>磁盘剩余空间不足，无法解压配置文件！</translation>
    </message>
    <message>
        <source>This version don&apos;t support old version config file!</source>
        <translation>此版本不支持旧版本的配置文件！</translation>
    </message>
    <message>
        <source>The archive&apos;s contents do not match its header!</source>
        <translation>配置文件的内容与其文件头不符！</translation>
    </message>
    <message>
        <source>The archive could not be written!</source>
        <translation>无法写入配置文件！</translation>
    </message>
    <message>
        <source>The archive holds more entries than allowed!</source>
        <translation>配置文件包含的条目超过允许的数量！</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>导入已取消。</translation>
    </message>
</context>
<context>
    <name>ConfigExport</name>
    <message>
        <source>The staging folder could not be made!</source>
        <translation>无法创建临时文件夹！</translation>
    </message>
    <message>
        <source>%1 could not be copied!</source>
        <translation>无法复制 %1！</translation>
    </message>
    <message>
        <source>The device passwords could not be sealed!</source>
        <translation>无法加密设备密码！</translation>
    </message>
    <message>
        <source>The archive could not be written!</source>
        <translation>无法写入配置文件！</translation>
    </message>
</context>
<context>
    <name>ConfigImport</name>
    <message>
        <source>The staging folder could not be made!</source>
        <translation>无法创建临时文件夹！</translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation>无效的配置文件！</translation>
    </message>
    <message>
        <source>The archive&apos;s users have passwords that are not stored hashed; it is refused.</source>
        <translation>配置文件中的用户密码未以散列形式保存，已拒绝导入。</translation>
    </message>
    <message>
        <source>Nobody in the archive&apos;s users may manage users; it is refused.</source>
        <translation>配置文件中没有可管理用户的用户，已拒绝导入。</translation>
    </message>
    <message>
        <source>The passphrase does not open the archive&apos;s passwords!</source>
        <translation>口令无法解开配置文件中的密码！</translation>
    </message>
    <message>
        <source>The device passwords could not be sealed!</source>
        <translation>无法加密设备密码！</translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation>请选择导入数据的类型！</translation>
    </message>
    <message>
        <source>The archive&apos;s device passwords are not sealed as an export seals them; it is refused.</source>
        <translation>配置文件中的设备密码未按导出时的方式加密，已拒绝导入。</translation>
    </message>
</context>
<context>
    <name>ConfigKinds</name>
    <message>
        <source>devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>alarmsub</source>
        <translation>报警订阅</translation>
    </message>
    <message>
        <source>eventplan</source>
        <translation>事件预案</translation>
    </message>
    <message>
        <source>tvwall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>viewplan</source>
        <translation>预案视图</translation>
    </message>
    <message>
        <source>alarmevent</source>
        <translation>报警事件</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Toolkit</source>
        <translation>工具箱</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>业务</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>本月</translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation>实时视频</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>实时监控</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation>报警或事件</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Record query and playback</source>
        <translation>录像查询与回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation>事件处理，事件查询</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation>视频预案，报警预案</translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation>设备与分组</translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>访客登记</translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation>门禁管理</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Realtime face match</source>
        <translation>实时人脸比对</translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation>人脸比对查询</translation>
    </message>
    <message>
        <source>Picture match and history</source>
        <translation>以图搜图与历史记录</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户配置</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
</context>
<context>
    <name>CruisePathEditor</name>
    <message>
        <source>The presetpoint is empty!</source>
        <translation>预置点为空！</translation>
    </message>
    <message>
        <source>The cruise point cannot be saved!</source>
        <translation>巡航点无法保存！</translation>
    </message>
    <message>
        <source>The cruise point cannot be deleted!</source>
        <translation>巡航点无法删除！</translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation>该路径未添加任何预置点！</translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation>预置点为空</translation>
    </message>
    <message>
        <source>Please select a Preset point first!</source>
        <translation>请先选择预置点！</translation>
    </message>
</context>
<context>
    <name>CruiseRouteTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
</context>
<context>
    <name>CustomSplitSaver</name>
    <message numerus="yes">
        <source>%n saved view(s) use a custom split and will be deleted. Save anyway?</source>
        <translation>
            <numerusform>%n 个已保存的视图使用了自定义分屏，将被删除。仍要保存吗？</numerusform>
        </translation>
    </message>
    <message>
        <source>The custom splits could not be saved; the previous ones are kept. %1</source>
        <translation>自定义分屏无法保存，已保留之前的分屏。%1</translation>
    </message>
    <message>
        <source>The custom splits were saved, but the views using them could not be deleted. %1</source>
        <translation>自定义分屏已保存，但使用它们的视图无法删除。%1</translation>
    </message>
</context>
<context>
    <name>CustomSplitWidget</name>
    <message>
        <source>custom split window</source>
        <translation>自定义分屏窗口</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>row:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>col:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>join</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>DealwithTabWidget</name>
    <message>
        <source>Handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监视</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
</context>
<context>
    <name>DecodingTree</name>
    <message>
        <source>node position</source>
        <translation>节点位置</translation>
    </message>
</context>
<context>
    <name>DetachableFrame</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>DeviceEditFlow</name>
    <message>
        <source>The device could not be saved!</source>
        <translation>设备无法保存！</translation>
    </message>
    <message>
        <source>The device no longer exists; it was deleted meanwhile.</source>
        <translation>设备已不存在，已被删除。</translation>
    </message>
    <message>
        <source>Get the device message successful!</source>
        <translation>获取设备信息成功！</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
</context>
<context>
    <name>DeviceInputCheck</name>
    <message>
        <source>Data is not complete</source>
        <translation>数据不完整</translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation>请填写带 * 的选项！</translation>
    </message>
    <message>
        <source>The port number must be in the range of 2 to 65535 !</source>
        <translation>端口号必须在 2 到 65535 之间！</translation>
    </message>
    <message>
        <source>Repeat device name</source>
        <translation>设备名称重复</translation>
    </message>
    <message>
        <source>The device name already exists,
 please input again !</source>
        <translation>设备名称已存在，
请重新输入！</translation>
    </message>
    <message>
        <source>Repeat device</source>
        <translation>设备重复</translation>
    </message>
    <message>
        <source>The device has been added,
 please input again !</source>
        <translation>该设备已添加，
请重新输入！</translation>
    </message>
    <message>
        <source>The IP address or domain name is invalid !</source>
        <translation>IP 地址或域名无效！</translation>
    </message>
</context>
<context>
    <name>DeviceManage</name>
    <message>
        <source>Face verification server management</source>
        <translation>人脸比对服务器管理</translation>
    </message>
</context>
<context>
    <name>DeviceManageLeftWidget</name>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>解码器</translation>
    </message>
    <message>
        <source>VerifyServer</source>
        <translation>比对服务器</translation>
    </message>
</context>
<context>
    <name>DeviceStateText</name>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline/Wrong Passwd</source>
        <translation>离线/密码错误</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation>离线/超时</translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation>离线/设备已锁定</translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation>离线/已加入黑名单</translation>
    </message>
    <message>
        <source>Offline/System Busy</source>
        <translation>离线/系统忙</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
</context>
<context>
    <name>DeviceTabPlaceholder</name>
    <message>
        <source>Choosing channels and times to search comes with a later version.</source>
        <translation>选择搜索的通道和时间将在后续版本中提供。</translation>
    </message>
</context>
<context>
    <name>DeviceVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>View Tree</source>
        <translation>视图列表</translation>
    </message>
    <message>
        <source>Senior Search</source>
        <translation>高级搜索</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Event Search:</source>
        <translation>事件搜索:</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>alarm video</source>
        <translation>报警录像</translation>
    </message>
    <message>
        <source>motion detect</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>out alarm</source>
        <translation>外部报警</translation>
    </message>
    <message>
        <source>ATM Search:</source>
        <translation>ATM搜索:</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>卡号</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>金额</translation>
    </message>
    <message>
        <source>Intell Search:</source>
        <translation>智能搜索:</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>智能</translation>
    </message>
    <message>
        <source>rule1</source>
        <translation>规则1</translation>
    </message>
    <message>
        <source>rule2</source>
        <translation>规则2</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>CutOk</source>
        <translation>确定剪切</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Unsupport great than 36 channels!</source>
        <translation>不支持超过36个通道!</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道!</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间不是有效的时间!</translation>
    </message>
    <message>
        <source>End time must be greater than start time!!</source>
        <translation>结束时间必须大于开始时间!!</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须大于开始时间!</translation>
    </message>
    <message>
        <source>Time between start and stop must less than 10 days!</source>
        <translation>开始与结束之间的时间必须少于10天!</translation>
    </message>
    <message>
        <source>Card can&apos;t be empty!</source>
        <translation>卡号不能为空!</translation>
    </message>
    <message>
        <source>Select view,please!</source>
        <translation>请选择视图!</translation>
    </message>
    <message>
        <source>you have not the download right!</source>
        <translation>您没有下载权限!</translation>
    </message>
</context>
<context>
    <name>DisarmSetBarBack</name>
    <message>
        <source>It has reached the threshold!</source>
        <translation>已达到上限！</translation>
    </message>
</context>
<context>
    <name>DisarmSetWidget</name>
    <message>
        <source>Sun.</source>
        <translation>周日</translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Fri.</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Thur.</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Wed.</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Tues.</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Mon.</source>
        <translation>周一</translation>
    </message>
</context>
<context>
    <name>DownOperatorWidget</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>DownloadDetailWidget</name>
    <message>
        <source>download progress:</source>
        <translation>下载进度:</translation>
    </message>
    <message>
        <source>start all</source>
        <translation>全部开始</translation>
    </message>
    <message>
        <source>cancel all</source>
        <translation>全部取消</translation>
    </message>
</context>
<context>
    <name>DownloadFinishedWidget</name>
    <message>
        <source>complete downloaded</source>
        <translation>已完成下载</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>已下载</translation>
    </message>
    <message>
        <source>Break off</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>clean all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>downloaded %1</source>
        <translation>已下载 %1</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在!</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在!</translation>
    </message>
</context>
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>A copy is still running; wait for it or cancel it first.</source>
        <translation>另一个复制仍在进行，请等待其完成或先取消。</translation>
    </message>
    <message>
        <source>Saveas: %1</source>
        <translation>另存为：%1</translation>
    </message>
</context>
<context>
    <name>DownloadQueue</name>
    <message>
        <source>user %1 add new download(%2) task!</source>
        <translation>用户 %1 添加了新的下载(%2)任务!</translation>
    </message>
</context>
<context>
    <name>EMapEditWidget</name>
    <message>
        <source>Browser</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Map Name:</source>
        <translation>地图名称：</translation>
    </message>
    <message>
        <source>Select Picture:</source>
        <translation>选择图片：</translation>
    </message>
    <message>
        <source>Describe:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Select a map</source>
        <translation>选择地图</translation>
    </message>
    <message>
        <source>Image Files(*.jpg *.bmp *.png)</source>
        <translation>图片文件(*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Map can&apos;t be null!</source>
        <translation>地图不能为空！</translation>
    </message>
    <message>
        <source>Url can&apos;t be null!</source>
        <translation>图片路径不能为空！</translation>
    </message>
    <message>
        <source>Map name can&apos;t be null!</source>
        <translation>地图名称不能为空！</translation>
    </message>
    <message>
        <source>name is too long!</source>
        <translation>名称太长！</translation>
    </message>
    <message>
        <source>Pictures are not supported,please choose another!</source>
        <translation>不支持该图片，请选择其他图片！</translation>
    </message>
    <message>
        <source>Hot zone already exists!</source>
        <translation>热区已存在！</translation>
    </message>
    <message>
        <source>img save fail!</source>
        <translation>图片保存失败！</translation>
    </message>
    <message>
        <source>The picture folder&apos;s path is too long!</source>
        <translation>图片文件夹的路径太长！</translation>
    </message>
    <message>
        <source>The map picture folder leads out of the data folder!</source>
        <translation>地图图片文件夹指向数据文件夹之外！</translation>
    </message>
</context>
<context>
    <name>EMapGraphicsScene</name>
    <message>
        <source>The dragged item is not a channel!</source>
        <translation>拖入的项目不是通道！</translation>
    </message>
    <message>
        <source>The channel is not in the device list!</source>
        <translation>设备列表中没有该通道！</translation>
    </message>
    <message>
        <source>Device exists already!</source>
        <translation>设备已存在！</translation>
    </message>
    <message>
        <source>The channel could not be stored on this map!</source>
        <translation>无法在此地图上保存该通道！</translation>
    </message>
</context>
<context>
    <name>EMapGraphicsView</name>
    <message>
        <source>Add Map</source>
        <translation>添加地图</translation>
    </message>
    <message>
        <source>The map could not be stored!</source>
        <translation>无法保存地图！</translation>
    </message>
    <message>
        <source>Image load fail!</source>
        <translation>图片加载失败！</translation>
    </message>
    <message>
        <source>The hot zone could not be stored!</source>
        <translation>无法保存热区！</translation>
    </message>
    <message>
        <source>Please select a Hotzone!</source>
        <translation>请选择一个热区！</translation>
    </message>
    <message>
        <source>Delete this map,reallly?</source>
        <translation>确定删除此地图吗？</translation>
    </message>
    <message>
        <source>The map could not be deleted!</source>
        <translation>无法删除地图！</translation>
    </message>
    <message>
        <source>Delete hotzone,really?</source>
        <translation>确定删除热区吗？</translation>
    </message>
    <message>
        <source>The hot zone could not be deleted!</source>
        <translation>无法删除热区！</translation>
    </message>
    <message>
        <source>Please select a Device!</source>
        <translation>请选择一个设备！</translation>
    </message>
    <message>
        <source>Delete Device,really?</source>
        <translation>确定删除设备吗？</translation>
    </message>
    <message>
        <source>The channel could not be deleted!</source>
        <translation>无法删除通道！</translation>
    </message>
</context>
<context>
    <name>EMapMainWidget</name>
    <message>
        <source>View model</source>
        <translation>查看模式</translation>
    </message>
    <message>
        <source>Edit model</source>
        <translation>编辑模式</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>编辑地图</translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation>删除地图</translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation>添加热区</translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation>编辑热区</translation>
    </message>
    <message>
        <source>Delete hotzone</source>
        <translation>删除热区</translation>
    </message>
</context>
<context>
    <name>EnableRatingWidget</name>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Enable Plan</source>
        <translation>启用预案</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>EventCenterWidget</name>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
</context>
<context>
    <name>EventDealwithMainWidget</name>
    <message>
        <source>Event Processing</source>
        <translation>事件处理</translation>
    </message>
</context>
<context>
    <name>EventDealwithWidget</name>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Details:</source>
        <translation>详情：</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>处理人：</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>联系方式：</translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>处理状态：</translation>
    </message>
    <message>
        <source>Opinion:</source>
        <translation>处理意见：</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>person must be offered!</source>
        <translation>必须填写处理人！</translation>
    </message>
    <message>
        <source>The handling could not be saved, please try again!</source>
        <translation>处理结果未能保存，请重试！</translation>
    </message>
</context>
<context>
    <name>EventDetailWidget</name>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Event is the highest level!</source>
        <translation>事件已是最高级别！</translation>
    </message>
    <message>
        <source>Event has been ignored!</source>
        <translation>事件已被忽略！</translation>
    </message>
</context>
<context>
    <name>EventGradeWidget</name>
    <message>
        <source>alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>EventListTexts</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>normal level</source>
        <translation>普通级</translation>
    </message>
    <message>
        <source>important level</source>
        <translation>重要级</translation>
    </message>
    <message>
        <source>alarm level</source>
        <translation>报警级</translation>
    </message>
    <message>
        <source>notice level</source>
        <translation>提示级</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation>用户注销</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation>录像下载</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>no records</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation>第 %1 页，共 %2 页，总计 %3 条</translation>
    </message>
</context>
<context>
    <name>EventPagingBar</name>
    <message>
        <source>First</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>PrevPage</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>NextPage</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>尾页</translation>
    </message>
    <message>
        <source>Export Page</source>
        <translation>导出本页</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>导出全部</translation>
    </message>
</context>
<context>
    <name>EventPlanManage</name>
    <message>
        <source>N/A</source>
        <translation>无</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>视频丢失</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Video Block</source>
        <translation>视频遮挡</translation>
    </message>
    <message>
        <source>Out Alarm</source>
        <translation>外部报警</translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation>磁盘满</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>磁盘错误</translation>
    </message>
    <message>
        <source>Device Offline</source>
        <translation>设备离线</translation>
    </message>
    <message>
        <source>ATM detect</source>
        <translation>ATM检测</translation>
    </message>
    <message>
        <source>ATM Paste</source>
        <translation>ATM贴条</translation>
    </message>
    <message>
        <source>ATM Face</source>
        <translation>ATM人脸</translation>
    </message>
    <message>
        <source>ATM Except Face</source>
        <translation>ATM异常人脸</translation>
    </message>
    <message>
        <source>ATM Enter</source>
        <translation>ATM进入</translation>
    </message>
    <message>
        <source>ATM Leave</source>
        <translation>ATM离开</translation>
    </message>
    <message>
        <source>ATM Long Time</source>
        <translation>ATM长时间停留</translation>
    </message>
    <message>
        <source>ATM Except Keyboard</source>
        <translation>ATM键盘异常</translation>
    </message>
    <message>
        <source>ATM Except Card Region</source>
        <translation>ATM插卡区异常</translation>
    </message>
    <message>
        <source>ATM Except Shield</source>
        <translation>ATM防护罩异常</translation>
    </message>
    <message>
        <source>Multiple Facial</source>
        <translation>多人脸</translation>
    </message>
    <message>
        <source>Tank detect</source>
        <translation>加钞间检测</translation>
    </message>
    <message>
        <source>Smash</source>
        <translation>打砸</translation>
    </message>
    <message>
        <source>Tank Lie Down</source>
        <translation>加钞间倒地</translation>
    </message>
    <message>
        <source>Tank Baggage</source>
        <translation>加钞间遗留物</translation>
    </message>
    <message>
        <source>Tank Gathering</source>
        <translation>加钞间聚集</translation>
    </message>
    <message>
        <source>Tank Fighting</source>
        <translation>加钞间打架</translation>
    </message>
    <message>
        <source>Tank Hijacking</source>
        <translation>加钞间劫持</translation>
    </message>
    <message>
        <source>Forceful Push</source>
        <translation>强行推搡</translation>
    </message>
    <message>
        <source>Flame Detection</source>
        <translation>火焰检测</translation>
    </message>
    <message>
        <source>SSB detect</source>
        <translation>自助银行检测</translation>
    </message>
    <message>
        <source>SSB Trail</source>
        <translation>自助银行尾随</translation>
    </message>
    <message>
        <source>SSB Baggage</source>
        <translation>自助银行遗留物</translation>
    </message>
    <message>
        <source>SSB Lingering</source>
        <translation>自助银行徘徊</translation>
    </message>
    <message>
        <source>SSB LieDown</source>
        <translation>自助银行倒地</translation>
    </message>
    <message>
        <source>SSB Gathering</source>
        <translation>自助银行聚集</translation>
    </message>
    <message>
        <source>SSB Active Invalid</source>
        <translation>自助银行检测失效</translation>
    </message>
    <message>
        <source>SSB SUSTRAILING</source>
        <translation>自助银行持续尾随</translation>
    </message>
    <message>
        <source>SSB HIJACK</source>
        <translation>自助银行劫持</translation>
    </message>
    <message>
        <source>SSB Human Number</source>
        <translation>自助银行人数</translation>
    </message>
    <message>
        <source>SSB FIGHT</source>
        <translation>自助银行打架</translation>
    </message>
    <message>
        <source>Face detect</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Face Unknown</source>
        <translation>陌生人脸</translation>
    </message>
    <message>
        <source>Except Face</source>
        <translation>异常人脸</translation>
    </message>
    <message>
        <source>Face Known</source>
        <translation>已知人脸</translation>
    </message>
    <message>
        <source>BZS detect</source>
        <translation>周界检测</translation>
    </message>
    <message>
        <source>BZS Cross Line</source>
        <translation>周界越线</translation>
    </message>
    <message>
        <source>BZS Cross Twoline</source>
        <translation>周界双线越界</translation>
    </message>
    <message>
        <source>BZS Enter Area</source>
        <translation>周界进入区域</translation>
    </message>
    <message>
        <source>BZS_WANDER</source>
        <translation>周界徘徊</translation>
    </message>
    <message>
        <source>BZS Object Move</source>
        <translation>周界物品移动</translation>
    </message>
    <message>
        <source>BZS LEGACY</source>
        <translation>周界遗留物</translation>
    </message>
    <message>
        <source>BZS DENSITY</source>
        <translation>周界密度</translation>
    </message>
    <message>
        <source>BZS TRAFFIC</source>
        <translation>周界流量</translation>
    </message>
    <message>
        <source>BZS RETROGRADE</source>
        <translation>周界逆行</translation>
    </message>
    <message>
        <source>VQD detect</source>
        <translation>视频质量诊断</translation>
    </message>
    <message>
        <source>VQD BLUR</source>
        <translation>视频模糊</translation>
    </message>
    <message>
        <source>VQD COLOR</source>
        <translation>视频偏色</translation>
    </message>
    <message>
        <source>VQD COVER</source>
        <translation>视频遮挡诊断</translation>
    </message>
    <message>
        <source>VQD SHIFT</source>
        <translation>视频偏移</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在！</translation>
    </message>
</context>
<context>
    <name>EventPlayWidget</name>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
</context>
<context>
    <name>EventRecordvideoWidget</name>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be played!</source>
        <translation>报警时间“%1”无效，无法播放其录像！</translation>
    </message>
    <message>
        <source>play record failed or have no record!</source>
        <translation>录像播放失败或没有录像！</translation>
    </message>
</context>
<context>
    <name>EventSheetExport</name>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation>保存 Excel 文件 (*.xlsx)</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>正在导出…</translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>导出失败：%1</translation>
    </message>
</context>
<context>
    <name>EventVideoControl</name>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be played!</source>
        <translation>报警时间“%1”无效，无法播放其录像！</translation>
    </message>
    <message>
        <source>Playing at the other places, Force to start?</source>
        <translation>该通道正在其他地方回放，是否强制开始？</translation>
    </message>
    <message>
        <source>The alarm time &quot;%1&quot; is not valid, its recording cannot be downloaded!</source>
        <translation>报警时间“%1”无效，无法下载其录像！</translation>
    </message>
    <message>
        <source>play record failed or have no record!</source>
        <translation>录像播放失败或没有录像！</translation>
    </message>
</context>
<context>
    <name>EventViewWidget</name>
    <message>
        <source>Total</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>ExportConfigWidget</name>
    <message>
        <source>Path:</source>
        <translation>路径：</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>选择...</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>import config</source>
        <translation>导入配置</translation>
    </message>
    <message>
        <source>export config</source>
        <translation>导出配置</translation>
    </message>
    <message>
        <source>Select the config file!</source>
        <translation>请选择配置文件！</translation>
    </message>
    <message>
        <source>Config Files(*.cfg)</source>
        <translation>配置文件(*.cfg)</translation>
    </message>
    <message>
        <source>the path of config file is invalid!</source>
        <translation>配置文件路径无效！</translation>
    </message>
    <message>
        <source>A passphrase for the device passwords in the archive (empty: leave them out):</source>
        <translation>为配置文件中的设备密码设置口令（留空则不导出密码）：</translation>
    </message>
    <message>
        <source>The passphrase of the archive&apos;s device passwords (empty: leave them out):</source>
        <translation>配置文件中设备密码的口令（留空则不导入密码）：</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>口令</translation>
    </message>
    <message>
        <source>select the type of export data!</source>
        <translation>请选择导出数据的类型！</translation>
    </message>
    <message>
        <source>export successfully!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>The device passwords were left out of the archive (no passphrase).</source>
        <translation>未设置口令，设备密码未导出。</translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation>请选择导入数据的类型！</translation>
    </message>
    <message>
        <source>The archive does not hold every chosen kind!</source>
        <translation>配置文件不包含所选的全部类型！</translation>
    </message>
    <message>
        <source>import will cover the old config and restart,continue?</source>
        <translation>导入将覆盖原有配置并重启，是否继续？</translation>
    </message>
    <message>
        <source>Afterwards only the archive&apos;s users can log in; these can manage users: %1</source>
        <translation>导入后只有配置文件中的用户可以登录；可管理用户的是：%1</translation>
    </message>
    <message>
        <source>The device passwords are left out (no passphrase); enter them again afterwards.</source>
        <translation>未输入口令，设备密码不会导入，请在导入后重新输入。</translation>
    </message>
    <message>
        <source>Reading the config file...</source>
        <translation>正在读取配置文件...</translation>
    </message>
    <message>
        <source>Opening the device passwords...</source>
        <translation>正在解密设备密码...</translation>
    </message>
</context>
<context>
    <name>FeaturePlaceholder</name>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation>此版本暂不提供%1。</translation>
    </message>
</context>
<context>
    <name>FileConfigWidget</name>
    <message>
        <source>videoBlocked:</source>
        <translation>视频遮挡：</translation>
    </message>
    <message>
        <source>motionDeteced:</source>
        <translation>移动侦测：</translation>
    </message>
    <message>
        <source>videoLost:</source>
        <translation>视频丢失：</translation>
    </message>
    <message>
        <source>lineBreak:</source>
        <translation>越线入侵：</translation>
    </message>
    <message>
        <source>zoneBreak:</source>
        <translation>区域入侵：</translation>
    </message>
    <message>
        <source>faceDetect</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>diskError:</source>
        <translation>磁盘错误：</translation>
    </message>
    <message>
        <source>outAlarm:</source>
        <translation>外部报警：</translation>
    </message>
    <message>
        <source>capturePath:</source>
        <translation>抓图路径：</translation>
    </message>
    <message>
        <source>recordPath:</source>
        <translation>录像路径：</translation>
    </message>
    <message>
        <source>downloadPath:</source>
        <translation>下载路径：</translation>
    </message>
    <message>
        <source>configPath:</source>
        <translation>配置路径：</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Audition</source>
        <translation>试听</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>File KeepPath</source>
        <translation>文件保存路径</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select a wav file!</source>
        <translation>选择一个wav文件！</translation>
    </message>
    <message>
        <source>Image Files(*.wav)</source>
        <translation>声音文件(*.wav)</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>选择目录</translation>
    </message>
</context>
<context>
    <name>FileSettings</name>
    <message>
        <source>%1 is not a readable WAV file!</source>
        <translation>%1 不是可读取的WAV文件！</translation>
    </message>
    <message>
        <source>The folder %1 is missing or cannot be written!</source>
        <translation>文件夹 %1 不存在或不可写！</translation>
    </message>
</context>
<context>
    <name>FinishedOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>First Run</source>
        <translation>首次运行</translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation>首次运行，请设置管理员账号</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation>确认密码：</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>用户名为空！</translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation>密码为空！</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>两次输入的密码不一致！</translation>
    </message>
    <message>
        <source>The password is longer than 63 bytes!</source>
        <translation>密码超过 63 个字节！</translation>
    </message>
    <message>
        <source>The administrator account could not be saved!</source>
        <translation>管理员账号保存失败！</translation>
    </message>
</context>
<context>
    <name>FreeOpenWidget</name>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message numerus="yes">
        <source>binded %n video sources</source>
        <translation>
            <numerusform>已绑定 %n 个视频源</numerusform>
        </translation>
    </message>
    <message>
        <source>Invalid tvwall data,checking please!</source>
        <translation>电视墙数据无效，请检查！</translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>未知设备！</translation>
    </message>
</context>
<context>
    <name>GroupChannelRules</name>
    <message>
        <source>Group_</source>
        <translation>分组_</translation>
    </message>
    <message>
        <source>Empty name!</source>
        <translation>名称为空！</translation>
    </message>
    <message>
        <source>The group name is empty!</source>
        <translation>分组名称为空！</translation>
    </message>
    <message>
        <source>The group name is repeated!</source>
        <translation>分组名称重复！</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>%1 inputs numbered 1000 or above were left out: a group holds inputs up to number 999.</source>
        <translation>已略去 %1 个编号为 1000 及以上的输入：分组只能容纳编号至 999 的输入。</translation>
    </message>
</context>
<context>
    <name>GroupManageTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Belong to the device</source>
        <translation>所属设备</translation>
    </message>
    <message>
        <source>Position Name</source>
        <translation>位置名称</translation>
    </message>
</context>
<context>
    <name>GroupSetWidget</name>
    <message>
        <source>Group Set</source>
        <translation>分组设置</translation>
    </message>
    <message>
        <source>Group name: </source>
        <translation>分组名称：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The group could not be saved!</source>
        <translation>分组无法保存！</translation>
    </message>
</context>
<context>
    <name>GroupView</name>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>删除分组</translation>
    </message>
    <message>
        <source>Delete group, really?</source>
        <translation>确定删除分组？</translation>
    </message>
</context>
<context>
    <name>GuestEditWindow</name>
    <message>
        <source>Name is empty!</source>
        <translation>姓名为空！</translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation>姓名过长！</translation>
    </message>
    <message>
        <source>Number is empty!</source>
        <translation>证件号码为空！</translation>
    </message>
    <message>
        <source>Number is too long!</source>
        <translation>证件号码过长！</translation>
    </message>
    <message>
        <source>Unit is empty!</source>
        <translation>单位为空！</translation>
    </message>
    <message>
        <source>Unit is too long!</source>
        <translation>单位过长！</translation>
    </message>
    <message>
        <source>Organization is empty!</source>
        <translation>组织为空！</translation>
    </message>
    <message>
        <source>Feature is empty!</source>
        <translation>人脸特征为空！</translation>
    </message>
    <message>
        <source>The photo could not be written to %1!</source>
        <translation>照片无法写入 %1！</translation>
    </message>
    <message>
        <source>The person could not be stored!</source>
        <translation>人员无法保存！</translation>
    </message>
    <message>
        <source>Add Successfull!</source>
        <translation>添加成功！</translation>
    </message>
    <message>
        <source>Add Guest</source>
        <translation>添加访客</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>Driver&apos;s license</source>
        <translation>驾驶证</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>性别：</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>组织：</translation>
    </message>
    <message>
        <source>Cred:</source>
        <translation>证件：</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>号码：</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>单位：</translation>
    </message>
    <message>
        <source>Take Pic</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Picinfo:</source>
        <translation>照片：</translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation>保存并继续</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Black Person</source>
        <translation>黑名单人员</translation>
    </message>
    <message>
        <source>recing</source>
        <translation>识别中</translation>
    </message>
    <message>
        <source>picture load fail!</source>
        <translation>图片加载失败！</translation>
    </message>
    <message>
        <source>The face feature is longer than a person record holds!</source>
        <translation>人脸特征超出人员记录的容量！</translation>
    </message>
    <message>
        <source>Recognition Successfull!</source>
        <translation>识别成功！</translation>
    </message>
</context>
<context>
    <name>GuestInfoWindow</name>
    <message>
        <source>Organization</source>
        <translation>组织</translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation>高级搜索</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>性别：</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>证件号：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>GuestTable</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>证件号</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>No select!</source>
        <translation>未选择！</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Look Pic</source>
        <translation>查看照片</translation>
    </message>
</context>
<context>
    <name>HCalendarWidget</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>HasManageDeviceWidget</name>
    <message>
        <source>Managed Devices</source>
        <translation>已管理设备</translation>
    </message>
    <message>
        <source>Del Device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
    <message>
        <source>No match record!</source>
        <translation>没有匹配的记录！</translation>
    </message>
</context>
<context>
    <name>HaveChosenPointTable</name>
    <message>
        <source>Selected</source>
        <translation>已选</translation>
    </message>
    <message>
        <source>Missing channel %1-%2</source>
        <translation>缺失通道 %1-%2</translation>
    </message>
    <message>
        <source>More than 12!</source>
        <translation>超过12个！</translation>
    </message>
    <message>
        <source>Please select an event type!</source>
        <translation>请选择事件类型！</translation>
    </message>
    <message>
        <source>Channel already exists!</source>
        <translation>通道已存在！</translation>
    </message>
    <message>
        <source>Please set an event type first!</source>
        <translation>请先设置事件类型！</translation>
    </message>
    <message>
        <source>Please select some channel!</source>
        <translation>请选择通道！</translation>
    </message>
</context>
<context>
    <name>HistoryWidget</name>
    <message>
        <source>Select an item, please!</source>
        <translation>请选择一项！</translation>
    </message>
    <message>
        <source>Delete it, really?</source>
        <translation>确定删除吗？</translation>
    </message>
    <message>
        <source>no item, retry later!</source>
        <translation>没有记录，请稍后再试！</translation>
    </message>
    <message>
        <source>Clear all histories, really?</source>
        <translation>确定清空全部历史记录吗？</translation>
    </message>
    <message>
        <source>delete item</source>
        <translation>删除此项</translation>
    </message>
    <message>
        <source>delete all items</source>
        <translation>删除全部</translation>
    </message>
    <message>
        <source>Failed to clear the histories, retry later!</source>
        <translation>清空历史记录失败，请稍后再试！</translation>
    </message>
    <message>
        <source>Failed to delete the item, retry later!</source>
        <translation>删除此项失败，请稍后再试！</translation>
    </message>
</context>
<context>
    <name>KeepOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation>语言加载失败！</translation>
    </message>
</context>
<context>
    <name>LeftEventListWidget</name>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Dispose Status</source>
        <translation>处理状态</translation>
    </message>
    <message>
        <source>Opinion</source>
        <translation>处理意见</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation>页码无效！</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>备注</translation>
    </message>
</context>
<context>
    <name>LeftLogListWidget</name>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation>页码无效！</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Log detail</source>
        <translation>日志详情</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
</context>
<context>
    <name>LeftTopNameWidget</name>
    <message>
        <source>channel</source>
        <translation>通道</translation>
    </message>
</context>
<context>
    <name>LeftWindowWidget</name>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在！</translation>
    </message>
    <message>
        <source>window</source>
        <translation>窗口</translation>
    </message>
</context>
<context>
    <name>LinkageSetTable</name>
    <message>
        <source>LinkChannel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>实时视频</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>LinkageSetTableWidget</name>
    <message>
        <source>Enable Live</source>
        <translation>启用实时</translation>
    </message>
    <message>
        <source>Enable Record</source>
        <translation>启用录像</translation>
    </message>
    <message>
        <source>Missing channel %1-%2</source>
        <translation>缺失通道 %1-%2</translation>
    </message>
</context>
<context>
    <name>LinkageSetWidget</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Link Channel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>Push Slave</source>
        <translation>推送分站</translation>
    </message>
    <message>
        <source>LinkTvwall</source>
        <translation>联动电视墙</translation>
    </message>
    <message>
        <source>More than 16!</source>
        <translation>超过16个！</translation>
    </message>
</context>
<context>
    <name>LiveMenuModel</name>
    <message>
        <source>Quit Fullscreen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Close Playback</source>
        <translation>关闭回放</translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation>即时回放</translation>
    </message>
    <message>
        <source>Close Electronic Amplification</source>
        <translation>关闭电子放大</translation>
    </message>
    <message>
        <source>Open Electronic Amplification</source>
        <translation>打开电子放大</translation>
    </message>
    <message>
        <source>Switch to Sub Stream</source>
        <translation>切换到辅码流</translation>
    </message>
    <message>
        <source>Switch to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation>关闭录像</translation>
    </message>
    <message>
        <source>Open Record</source>
        <translation>打开录像</translation>
    </message>
    <message>
        <source>Close Platform</source>
        <translation>关闭云台</translation>
    </message>
    <message>
        <source>Open Platform</source>
        <translation>打开云台</translation>
    </message>
    <message>
        <source>Close Talkback</source>
        <translation>关闭对讲</translation>
    </message>
    <message>
        <source>Open Talkback</source>
        <translation>打开对讲</translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation>切换到辅码流</translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation>停止全部播放</translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation>停止当前播放</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Open Platform </source>
        <translation>打开云台</translation>
    </message>
    <message>
        <source>Open Electronic Amplification </source>
        <translation>打开电子放大</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Cancel Bind</source>
        <translation>取消绑定</translation>
    </message>
    <message>
        <source>Cancel All Bind</source>
        <translation>取消全部绑定</translation>
    </message>
    <message>
        <source>Change Stream</source>
        <translation>切换码流</translation>
    </message>
</context>
<context>
    <name>LocalFileSaver</name>
    <message>
        <source>Save video</source>
        <translation>保存录像</translation>
    </message>
    <message>
        <source>Save Video Files (*.dav)</source>
        <translation>录像文件 (*.dav)</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Save Capture Files (*.%1)</source>
        <translation>抓图文件 (*.%1)</translation>
    </message>
    <message>
        <source>A file cannot be saved over itself.</source>
        <translation>文件不能保存到它自身。</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 已存在，是否替换？</translation>
    </message>
    <message>
        <source>File name (saved with &quot;%1&quot; in front):</source>
        <translation>文件名（保存时前面加上“%1”）：</translation>
    </message>
</context>
<context>
    <name>LocalInfoWidget</name>
    <message>
        <source>No find any local file!!!</source>
        <translation>没有找到任何本地文件！</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Select a record,please!</source>
        <translation>请选择一条记录！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
</context>
<context>
    <name>LocalTableWidget</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size(KB)</source>
        <translation>大小(千字节)</translation>
    </message>
</context>
<context>
    <name>LocalVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>View List</source>
        <translation>视图列表</translation>
    </message>
    <message>
        <source>Begin Time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>结束时间：</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>Setup time,please!</source>
        <translation>请设置时间！</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间无效！</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须大于开始时间！</translation>
    </message>
</context>
<context>
    <name>LocusOperatorWidget</name>
    <message>
        <source>run locus</source>
        <translation>运行轨迹</translation>
    </message>
    <message>
        <source>stop locus</source>
        <translation>停止轨迹</translation>
    </message>
    <message>
        <source>delete locus</source>
        <translation>删除轨迹</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation>密  码：</translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Remembered</source>
        <translation>已记住</translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation>正在登录</translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation>用户 %1 登录系统成功！</translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation>密码错误！</translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation>用户名无效！</translation>
    </message>
    <message>
        <source>Video Surveillance Client</source>
        <translation>视频监控客户端</translation>
    </message>
    <message>
        <source>Operator Console</source>
        <translation>操作员控制台</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Video surveillance client</source>
        <translation>视频监控客户端</translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation>确定注销当前用户吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation>确定要锁定屏幕吗？</translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation>确定退出程序吗？</translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation>用户 %1 注销成功！</translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>用户 %1 退出程序成功！</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>请选择一个预案！</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>未选择预案！</translation>
    </message>
    <message>
        <source>Monitor %1</source>
        <translation>监视%1</translation>
    </message>
    <message>
        <source>Loading Database...</source>
        <translation>正在加载数据库...</translation>
    </message>
    <message>
        <source>Create RealMonitorWidget</source>
        <translation>正在创建实时监视</translation>
    </message>
    <message>
        <source>Create EventCenter</source>
        <translation>正在创建事件中心</translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员库</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Create VerifySystem</source>
        <translation>正在创建人脸比对</translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation>人脸检索</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Create QueryRecordWidget</source>
        <translation>正在创建录像回放</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Create EventDealwithMainWidget</source>
        <translation>正在创建事件处理</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Create ResourceManege</source>
        <translation>正在创建资源管理</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Create EMap</source>
        <translation>正在创建电子地图</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>Create UserManagerTabWidget</source>
        <translation>正在创建用户管理</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户配置</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation>正在显示主窗口</translation>
    </message>
    <message>
        <source>The user&apos;s manual was not found:
%1</source>
        <translation>未找到用户手册：
%1</translation>
    </message>
    <message>
        <source>No program to show PDF files is installed.
The user&apos;s manual is:
%1</source>
        <translation>没有安装可以显示 PDF 文件的程序。
用户手册位于：
%1</translation>
    </message>
</context>
<context>
    <name>ManageDeviceTable</name>
    <message>
        <source>Deleting the stored alarms of the removed devices...</source>
        <translation>正在删除已删除设备的报警记录...</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Please close the Planview first!</source>
        <translation>请先关闭视图！</translation>
    </message>
    <message>
        <source>Please close the Planevent first!</source>
        <translation>请先关闭预案！</translation>
    </message>
    <message>
        <source>delete it,really?</source>
        <translation>确定删除？</translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>Delete Selected Devices?</source>
        <translation>删除所选设备？</translation>
    </message>
    <message>
        <source>device is offline!</source>
        <translation>设备离线！</translation>
    </message>
    <message>
        <source>Decoder configuration is not available in this version yet.</source>
        <translation>此版本暂不提供解码器配置。</translation>
    </message>
    <message>
        <source>No support!</source>
        <translation>不支持！</translation>
    </message>
</context>
<context>
    <name>MatchResultWidget</name>
    <message>
        <source>Match result:</source>
        <translation>比对结果:</translation>
    </message>
</context>
<context>
    <name>ModifyCruisePoint</name>
    <message>
        <source>Name: </source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MonitorWidget</name>
    <message>
        <source>PTZ control is not available.</source>
        <translation>云台控制不可用。</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Haeundae</source>
        <translation>云台</translation>
    </message>
</context>
<context>
    <name>MyHeadViewLabel</name>
    <message>
        <source>count</source>
        <translation>任务数</translation>
    </message>
    <message>
        <source>view</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>stop time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>task %1</source>
        <translation>任务%1</translation>
    </message>
</context>
<context>
    <name>NVDConfigWidget</name>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>device config</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>managed</source>
        <translation>已管理</translation>
    </message>
    <message>
        <source>UnManaged</source>
        <translation>未管理</translation>
    </message>
    <message>
        <source>Invalid address or port!</source>
        <translation>地址或端口无效！</translation>
    </message>
    <message>
        <source>The TV wall of this decoder was deleted: its nodes changed.</source>
        <translation>该解码器的节点已改变，其电视墙已被删除。</translation>
    </message>
    <message>
        <source>net error, time out!</source>
        <translation>网络错误，超时！</translation>
    </message>
    <message>
        <source>user or pass invalid</source>
        <translation>用户名或密码无效</translation>
    </message>
    <message>
        <source>not nvd device!</source>
        <translation>不是解码设备！</translation>
    </message>
    <message>
        <source>node exists!</source>
        <translation>节点已存在！</translation>
    </message>
    <message>
        <source>added by other!</source>
        <translation>已被其他主机添加！</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>add failed!</source>
        <translation>添加失败！</translation>
    </message>
    <message>
        <source>user or pass invalid!</source>
        <translation>用户名或密码无效！</translation>
    </message>
    <message>
        <source>locked!</source>
        <translation>已锁定！</translation>
    </message>
</context>
<context>
    <name>NVDOperatorWidget</name>
    <message>
        <source>modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>link</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>unlink</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>NewRealtimeVerifyWidgetEx</name>
    <message>
        <source>Capture</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Hit Info</source>
        <translation>比中信息</translation>
    </message>
</context>
<context>
    <name>NewVerifyDetailWidget</name>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>yyyy-MM-dd hh:mm:ss</source>
        <translation>yyyy-MM-dd hh:mm:ss</translation>
    </message>
    <message>
        <source>similar target(%1)</source>
        <translation>相似目标(%1)</translation>
    </message>
</context>
<context>
    <name>NewVerifyServerWidget</name>
    <message>
        <source>add server</source>
        <translation>添加服务器</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>Ip:</source>
        <translation>IP：</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>check online?</source>
        <translation>是否在线？</translation>
    </message>
    <message>
        <source>unchanged when empty</source>
        <translation>不输入则保持不变</translation>
    </message>
    <message>
        <source>invalid field,please check!</source>
        <translation>字段无效，请检查！</translation>
    </message>
    <message>
        <source>The face server did not answer in time.</source>
        <translation>人脸服务器未及时应答。</translation>
    </message>
    <message>
        <source>Ok!</source>
        <translation>成功！</translation>
    </message>
    <message>
        <source>Failed!</source>
        <translation>失败！</translation>
    </message>
    <message>
        <source>failed to add server!</source>
        <translation>添加服务器失败！</translation>
    </message>
    <message>
        <source>failed to modify server!</source>
        <translation>修改服务器失败！</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>Failed! (%1)</source>
        <translation>失败！(%1)</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceAdder</name>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>not a master, force to add?</source>
        <translation>不是主设备，强制添加？</translation>
    </message>
    <message>
        <source>There has a same device has been added, please select again !</source>
        <translation>已添加相同设备，请重新选择！</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceWidget</name>
    <message>
        <source>Online device</source>
        <translation>在线设备</translation>
    </message>
    <message>
        <source>Default Account</source>
        <translation>默认账号</translation>
    </message>
    <message>
        <source>Add Selected</source>
        <translation>添加所选</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>OperatorGroupButton</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>OperatorToolwidget</name>
    <message>
        <source>prev day</source>
        <translation>前一天</translation>
    </message>
    <message>
        <source>next day</source>
        <translation>后一天</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>左移</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>右移</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Marking: right-click a recording to add or delete a mark</source>
        <translation>标记中：右键单击录像以添加或删除标记</translation>
    </message>
</context>
<context>
    <name>OrgTree</name>
    <message>
        <source>The group could not be stored!</source>
        <translation>分组无法保存！</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>The group could not be deleted!</source>
        <translation>分组无法删除！</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>Add Child Group</source>
        <translation>添加子分组</translation>
    </message>
    <message>
        <source>Del Group</source>
        <translation>删除分组</translation>
    </message>
</context>
<context>
    <name>PageSwitcher</name>
    <message>
        <source>No Right Emap!</source>
        <translation>没有电子地图权限！</translation>
    </message>
    <message>
        <source>Has no enough right!</source>
        <translation>权限不足！</translation>
    </message>
</context>
<context>
    <name>ParameterRowRules</name>
    <message>
        <source>Please choose an alarm type in row %1!</source>
        <translation>请为第 %1 行选择报警类型！</translation>
    </message>
    <message>
        <source>Rows %1 choose the same alarm type, keep only one of them!</source>
        <translation>第 %1 行选择了相同的报警类型，请只保留其中一行！</translation>
    </message>
</context>
<context>
    <name>PermissionTree</name>
    <message>
        <source>Preview</source>
        <translation>实时预览</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>报警管理</translation>
    </message>
    <message>
        <source>LogSearch</source>
        <translation>日志查询</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>PlanConfig</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>UserManage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>VideoDownload</source>
        <translation>录像下载</translation>
    </message>
    <message>
        <source>MenuRight</source>
        <translation>菜单权限</translation>
    </message>
    <message>
        <source>please select a role!</source>
        <translation>请先选择角色！</translation>
    </message>
    <message>
        <source>user&apos;s rights can&apos;t greater than the role&apos;s!</source>
        <translation>用户权限不能大于角色权限！</translation>
    </message>
</context>
<context>
    <name>PersonalInfoWidget</name>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>女</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>License</source>
        <translation>驾驶证</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>The picture file does not exist.</source>
        <translation>图片文件不存在。</translation>
    </message>
    <message>
        <source>This is not a picture file.</source>
        <translation>这不是图片文件。</translation>
    </message>
    <message>
        <source>The picture file is too large.</source>
        <translation>图片文件太大。</translation>
    </message>
    <message>
        <source>The picture is too large to be shown.</source>
        <translation>图片太大，无法显示。</translation>
    </message>
    <message>
        <source>The picture cannot be read.</source>
        <translation>无法读取图片。</translation>
    </message>
</context>
<context>
    <name>PlaceholderPage</name>
    <message>
        <source>%1: this feature is not available in this version yet.</source>
        <translation>%1：当前版本暂不提供此功能。</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>PlanConfigCtrlBar</name>
    <message>
        <source>View Plan</source>
        <translation>预案视图</translation>
    </message>
    <message>
        <source>Event Plan</source>
        <translation>事件预案</translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>电视墙任务</translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>报警订阅</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation>新建预案</translation>
    </message>
</context>
<context>
    <name>PlanConfigTable</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Plan Name</source>
        <translation>预案名称</translation>
    </message>
    <message>
        <source>Event Level</source>
        <translation>事件级别</translation>
    </message>
    <message>
        <source>Off/On</source>
        <translation>关/开</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>The plan could not be switched, it stays as it was!</source>
        <translation>预案未能切换，保持原状！</translation>
    </message>
    <message>
        <source>OK to delete this item?</source>
        <translation>确定删除此项？</translation>
    </message>
    <message>
        <source>The plan could not be deleted, it is kept!</source>
        <translation>预案未能删除，已保留！</translation>
    </message>
    <message>
        <source>Please select an event plan first!</source>
        <translation>请先选择事件预案！</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected plan?</source>
        <translation>确定删除所选预案？</translation>
    </message>
    <message numerus="yes">
        <source>%n plan(s) could not be deleted and are kept!</source>
        <translation>
            <numerusform>%n 个预案未能删除，已保留！</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlanConfigWidget</name>
    <message>
        <source>Event Plan</source>
        <translation>事件预案</translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>报警订阅</translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>电视墙任务</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>%1: this feature is not available in this version yet.</source>
        <translation>%1：此版本尚未提供该功能。</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation>预案视图_</translation>
    </message>
</context>
<context>
    <name>PlanEventNavigation</name>
    <message>
        <source>Alarm Sources</source>
        <translation>报警源</translation>
    </message>
    <message>
        <source>Alarm Link</source>
        <translation>报警联动</translation>
    </message>
    <message>
        <source>Schedule&amp;&amp;Ratings</source>
        <translation>布防与级别</translation>
    </message>
</context>
<context>
    <name>PlanEventSaver</name>
    <message>
        <source>User %1 modify the eventplan config(%2)!</source>
        <translation>用户 %1 修改了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>User %1 add new eventplanconfig(%2)!</source>
        <translation>用户 %1 新增了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>User %1 delete the eventplanconfig(%2)!</source>
        <translation>用户 %1 删除了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>The Event Plan name is empty,
 please input again !</source>
        <translation>事件预案名称为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The Event Plan name is too long (at most 254 bytes), please shorten it!</source>
        <translation>事件预案名称过长（最多254字节），请缩短！</translation>
    </message>
    <message>
        <source>The description is too long (at most 254 bytes), please shorten it!</source>
        <translation>描述过长（最多254字节），请缩短！</translation>
    </message>
    <message>
        <source>Event Plan name already exists!</source>
        <translation>事件预案名称已存在！</translation>
    </message>
    <message>
        <source>The Event Plan could not be stored, nothing was changed!</source>
        <translation>事件预案未能保存，未作任何更改！</translation>
    </message>
</context>
<context>
    <name>PlanEventSelectWidget</name>
    <message>
        <source>Event Type:</source>
        <translation>事件类型：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Plaese select event type!</source>
        <translation>请选择事件类型！</translation>
    </message>
    <message>
        <source>Please select</source>
        <translation>请选择</translation>
    </message>
</context>
<context>
    <name>PlanEventWidget</name>
    <message>
        <source>New Event Plan</source>
        <translation>新建事件预案</translation>
    </message>
    <message>
        <source>*Plan Name:</source>
        <translation>*预案名称：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Null Name-</source>
        <translation>未命名-</translation>
    </message>
</context>
<context>
    <name>PlanNavigationWidget</name>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定取消吗？</translation>
    </message>
</context>
<context>
    <name>PlanViewBar</name>
    <message>
        <source>New View Plan</source>
        <translation>新建预案视图</translation>
    </message>
    <message>
        <source>Plan Name:</source>
        <translation>预案名称：</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
</context>
<context>
    <name>PlanViewCardWidget</name>
    <message>
        <source>View name</source>
        <translation>视图名称</translation>
    </message>
</context>
<context>
    <name>PlanViewIcon</name>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disenable</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Delete the planview?</source>
        <translation>删除该预案视图？</translation>
    </message>
</context>
<context>
    <name>PlanViewSaver</name>
    <message>
        <source>User %1 add new planview config(%2)!</source>
        <translation>用户%1新增预案视图配置(%2)！</translation>
    </message>
    <message>
        <source>User %1 modify the planview config(%2)!</source>
        <translation>用户%1修改预案视图配置(%2)！</translation>
    </message>
    <message>
        <source>User %1 delete the planview config(%2)!</source>
        <translation>用户%1删除预案视图配置(%2)！</translation>
    </message>
    <message>
        <source>The planview name is empty,
 please input again !</source>
        <translation>预案视图名称为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The planview name already exists,
 please input again !</source>
        <translation>预案视图名称已存在，
请重新输入！</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>预案视图未绑定任何数据！</translation>
    </message>
    <message>
        <source>This planview is repeated !</source>
        <translation>该预案视图重复！</translation>
    </message>
    <message>
        <source>The planview could not be stored, nothing was changed!</source>
        <translation>预案视图无法保存，未做任何更改！</translation>
    </message>
    <message>
        <source>The planview no longer exists!</source>
        <translation>该预案视图已不存在！</translation>
    </message>
    <message>
        <source>Empty planview name</source>
        <translation>预案视图名称为空</translation>
    </message>
    <message>
        <source>Repeat planview name</source>
        <translation>预案视图名称重复</translation>
    </message>
    <message>
        <source>Empty bind data</source>
        <translation>绑定数据为空</translation>
    </message>
    <message>
        <source>Planview repeat</source>
        <translation>预案视图重复</translation>
    </message>
</context>
<context>
    <name>PlanViewSetRight</name>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PlanViewTable</name>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Bound video resources</source>
        <translation>绑定的视频资源</translation>
    </message>
    <message>
        <source>Switching interval(s)</source>
        <translation>切换间隔(秒)</translation>
    </message>
    <message>
        <source>window</source>
        <translation>窗口</translation>
    </message>
</context>
<context>
    <name>PlayCtrlBar</name>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>stepnext</source>
        <translation>单帧</translation>
    </message>
    <message>
        <source>speedsub</source>
        <translation>减速</translation>
    </message>
    <message>
        <source>speedadd</source>
        <translation>加速</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>save</source>
        <translation>另存为</translation>
    </message>
</context>
<context>
    <name>PlayFileVideoWidget</name>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>The file cannot be played.</source>
        <translation>该文件无法播放。</translation>
    </message>
</context>
<context>
    <name>PlaybackWidget</name>
    <message>
        <source>Device record</source>
        <translation>设备录像</translation>
    </message>
    <message>
        <source>Local record</source>
        <translation>本地录像</translation>
    </message>
    <message>
        <source>The search got no answer for a minute and was ended.</source>
        <translation>搜索一分钟内没有应答，已结束。</translation>
    </message>
    <message>
        <source>The search could not be sent.</source>
        <translation>无法下发搜索请求。</translation>
    </message>
    <message>
        <source>No channels found!</source>
        <translation>没有找到通道！</translation>
    </message>
    <message>
        <source>Device is offline already...</source>
        <translation>设备已离线...</translation>
    </message>
    <message>
        <source>Choose the file to display,please!</source>
        <translation>请选择要显示的文件！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>The file cannot be played.</source>
        <translation>该文件无法播放。</translation>
    </message>
    <message>
        <source>Not playing yet...</source>
        <translation>尚未播放...</translation>
    </message>
    <message>
        <source>No records exist!</source>
        <translation>没有录像！</translation>
    </message>
    <message>
        <source>No synch target exists!</source>
        <translation>没有同步目标！</translation>
    </message>
    <message>
        <source>Channel has no records!</source>
        <translation>通道没有录像！</translation>
    </message>
    <message>
        <source>Please select a mark at first!</source>
        <translation>请先选择标记！</translation>
    </message>
</context>
<context>
    <name>PointPatroWidget</name>
    <message>
        <source>The path %1 is cruising!</source>
        <translation>路径%1正在巡航！</translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation>该路径未添加任何预置点！</translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation>预置点为空</translation>
    </message>
    <message>
        <source>path%1</source>
        <translation>路径%1</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Stop cruising</source>
        <translation>停止巡航</translation>
    </message>
    <message>
        <source>Start cruising</source>
        <translation>开始巡航</translation>
    </message>
</context>
<context>
    <name>PointTable</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>事件类型</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>PoorCtrBar</name>
    <message>
        <source>free open window</source>
        <translation>自由开窗</translation>
    </message>
    <message>
        <source>sync scene</source>
        <translation>同步场景</translation>
    </message>
    <message>
        <source>save view</source>
        <translation>保存视图</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation>开启轮巡</translation>
    </message>
    <message>
        <source>back to Live</source>
        <translation>返回实时预览</translation>
    </message>
    <message>
        <source>Clear Scenes</source>
        <translation>清除所有场景</translation>
    </message>
    <message>
        <source>Clear Scene</source>
        <translation>清除场景</translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation>分站：</translation>
    </message>
    <message>
        <source>empty tvwall</source>
        <translation>无电视墙</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation>停止轮巡</translation>
    </message>
</context>
<context>
    <name>Popwindow</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>姓名为空！</translation>
    </message>
</context>
<context>
    <name>PresetBook</name>
    <message>
        <source>The prepoint is empty!</source>
        <translation>预置点为空！</translation>
    </message>
    <message>
        <source>The prepoint name is repeat, please input again!</source>
        <translation>预置点名称重复，请重新输入！</translation>
    </message>
    <message>
        <source>The preset point cannot be saved!</source>
        <translation>预置点无法保存！</translation>
    </message>
    <message>
        <source>The prepoint can&apos;t be empty, please input again!</source>
        <translation>预置点不能为空，请重新输入！</translation>
    </message>
    <message>
        <source>The preset point has been used and can not be deleted.</source>
        <translation>预置点已被使用，无法删除。</translation>
    </message>
    <message>
        <source>The preset point cannot be deleted!</source>
        <translation>预置点无法删除！</translation>
    </message>
</context>
<context>
    <name>PresetPointWidget</name>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>position to</source>
        <translation>定位到</translation>
    </message>
    <message>
        <source>pos to preset point</source>
        <translation>转到预置点</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>add preset point</source>
        <translation>添加预置点</translation>
    </message>
</context>
<context>
    <name>PreviewEventWidget</name>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>(New Protocol)</source>
        <translation>(新协议)</translation>
    </message>
</context>
<context>
    <name>ProFileWidget</name>
    <message>
        <source>Profile</source>
        <translation>人员库</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑名单</translation>
    </message>
</context>
<context>
    <name>PtzBasicWidget</name>
    <message>
        <source>Step: </source>
        <translation>步长：</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>光圈</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变倍</translation>
    </message>
</context>
<context>
    <name>PtzLineScanWidget</name>
    <message>
        <source>not ptz selected!</source>
        <translation>未选择云台！</translation>
    </message>
    <message>
        <source>LeftBound</source>
        <translation>左边界</translation>
    </message>
    <message>
        <source>RightBound</source>
        <translation>右边界</translation>
    </message>
    <message>
        <source>StartScan</source>
        <translation>开始扫描</translation>
    </message>
    <message>
        <source>StopScan</source>
        <translation>停止扫描</translation>
    </message>
</context>
<context>
    <name>PtzOperateWidget</name>
    <message>
        <source>virtual mouse</source>
        <translation>虚拟鼠标</translation>
    </message>
    <message>
        <source>preset point</source>
        <translation>预置点</translation>
    </message>
    <message>
        <source>point patrol</source>
        <translation>巡航</translation>
    </message>
    <message>
        <source>linear scan</source>
        <translation>线扫</translation>
    </message>
    <message>
        <source>track locus</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>mouse simulate</source>
        <translation>模拟鼠标</translation>
    </message>
</context>
<context>
    <name>PushChannelTable</name>
    <message>
        <source>linkchannel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>live</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>alarm push</source>
        <translation>报警推送</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Enable Live</source>
        <translation>启用实时</translation>
    </message>
</context>
<context>
    <name>PushDetails</name>
    <message>
        <source>Event Plan:</source>
        <translation>事件预案：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Alarm Channel:</source>
        <translation>报警通道：</translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation>事件类型：</translation>
    </message>
    <message>
        <source>Event Description:</source>
        <translation>事件描述：</translation>
    </message>
    <message>
        <source>Event Details</source>
        <translation>事件详情</translation>
    </message>
</context>
<context>
    <name>PushTargetDialog</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation>确定取消？</translation>
    </message>
</context>
<context>
    <name>PushTargetTable</name>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>existed!</source>
        <translation>已存在！</translation>
    </message>
</context>
<context>
    <name>PushVideoWindow</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>QueryRecordWidget</name>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>RealCtrlBar</name>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Video-wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>Full window</source>
        <translation>铺满窗口</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>原始比例</translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation>保存视图</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation>开启轮询</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Play Video</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause Play</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快进</translation>
    </message>
    <message>
        <source>synch play</source>
        <translation>同步播放</translation>
    </message>
    <message>
        <source>Decelerate</source>
        <translation>减速</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>加速</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>全部停止</translation>
    </message>
    <message>
        <source>Custom cut</source>
        <translation>自定义分屏</translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation>停止轮询</translation>
    </message>
    <message>
        <source>1cut</source>
        <translation>1画面</translation>
    </message>
    <message>
        <source>4cut</source>
        <translation>4画面</translation>
    </message>
    <message>
        <source>6cut</source>
        <translation>6画面</translation>
    </message>
    <message>
        <source>8cut</source>
        <translation>8画面</translation>
    </message>
    <message>
        <source>9cut</source>
        <translation>9画面</translation>
    </message>
    <message>
        <source>16cut</source>
        <translation>16画面</translation>
    </message>
    <message>
        <source>25cut</source>
        <translation>25画面</translation>
    </message>
    <message>
        <source>36cut</source>
        <translation>36画面</translation>
    </message>
    <message>
        <source>64cut</source>
        <translation>64画面</translation>
    </message>
</context>
<context>
    <name>RealMonitorWidget</name>
    <message>
        <source>Monitor</source>
        <translation>监视</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitor</name>
    <message>
        <source>Video-wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation>视图_</translation>
    </message>
    <message>
        <source>The view could not be saved.</source>
        <translation>视图无法保存。</translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>视图名称不能为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>视图名称重复，
请重新输入！</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>预案视图未绑定任何数据！</translation>
    </message>
</context>
<context>
    <name>RealTimeScreen</name>
    <message>
        <source>Main: </source>
        <translation>主码流：</translation>
    </message>
    <message>
        <source>Sub: </source>
        <translation>辅码流：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,Please shut off the original voice intercom!</source>
        <translation>对讲已打开，无法开启对讲，请先关闭原有的语音对讲！</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,                           Please shut off the original voice intercom!</source>
        <translation>对讲已打开，无法开启对讲，                           请先关闭原有的语音对讲！</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the audio!</source>
        <translation>对讲已打开，无法开启音频！</translation>
    </message>
</context>
<context>
    <name>RealVideoWidget</name>
    <message>
        <source>point</source>
        <translation>预置点</translation>
    </message>
    <message>
        <source>view</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>Play by Sub Stream</source>
        <translation>辅码流播放</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation>切换到辅码流</translation>
    </message>
</context>
<context>
    <name>RefuseAccessWidget</name>
    <message>
        <source>Refuse Pass</source>
        <translation>拒绝通行</translation>
    </message>
    <message>
        <source>Refuse Reason:</source>
        <translation>拒绝原因:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>RegisterIcon</name>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
</context>
<context>
    <name>RemoteConfigDialog</name>
    <message>
        <source>Remote Configuration</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>Remote configuration of this device is done with the device&apos;s own configuration tool.</source>
        <translation>此设备的远程配置请使用设备自带的配置工具。</translation>
    </message>
    <message>
        <source>Address: %1
Port: %2
User: %3</source>
        <translation>地址：%1
端口：%2
用户：%3</translation>
    </message>
</context>
<context>
    <name>ResourceInGroup</name>
    <message>
        <source>resource</source>
        <translation>资源</translation>
    </message>
</context>
<context>
    <name>ResourceManege</name>
    <message>
        <source>Resource Management</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation>设备管理</translation>
    </message>
    <message>
        <source>Group Manage</source>
        <translation>分组管理</translation>
    </message>
    <message>
        <source>TV wall configuration</source>
        <translation>电视墙配置</translation>
    </message>
    <message>
        <source>TV Wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>Face comparison configuration</source>
        <translation>人脸比对配置</translation>
    </message>
    <message>
        <source>Compare Manage</source>
        <translation>比对管理</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>RightConfigWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>(config the libraries,please!)</source>
        <translation>（请配置人脸库！）</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>total resource: %1 way     free: %2/%3 way</source>
        <translation>总资源：%1 路     空闲：%2/%3 路</translation>
    </message>
    <message>
        <source>The face server did not answer in time.</source>
        <translation>人脸服务器未及时应答。</translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>请选择服务器！</translation>
    </message>
    <message>
        <source>select a channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>select an item,please!</source>
        <translation>请选择一项！</translation>
    </message>
    <message>
        <source>to delete,realy?</source>
        <translation>确定删除吗？</translation>
    </message>
    <message>
        <source>config the libraries,please!</source>
        <translation>请配置人脸库！</translation>
    </message>
    <message>
        <source>failed to add device to server!</source>
        <translation>向服务器添加设备失败！</translation>
    </message>
</context>
<context>
    <name>RightEventTypeWidget</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>User login</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>User logout</source>
        <translation>用户注销</translation>
    </message>
    <message>
        <source>Exit app</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>PTZ control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>Plan config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Run event</source>
        <translation>运行事件</translation>
    </message>
    <message>
        <source>Oporate event</source>
        <translation>操作事件</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>结束时间：</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史</translation>
    </message>
    <message>
        <source>Event type:</source>
        <translation>事件类型：</translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>处理状态：</translation>
    </message>
    <message>
        <source>System:</source>
        <translation>系统：</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间无效！</translation>
    </message>
    <message>
        <source>End time must be greater than or equal to start time!</source>
        <translation>结束时间必须大于或等于开始时间！</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
</context>
<context>
    <name>RoleAddWidget</name>
    <message>
        <source>Role Edit</source>
        <translation>角色编辑</translation>
    </message>
    <message>
        <source>RoleName:</source>
        <translation>角色名称：</translation>
    </message>
    <message>
        <source>Succeed to add new role!</source>
        <translation>添加角色成功！</translation>
    </message>
    <message>
        <source>Role modied successfully!</source>
        <translation>角色修改成功！</translation>
    </message>
    <message>
        <source>Role&apos;s name can&apos;t be empty!</source>
        <translation>角色名称不能为空！</translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>不能包含特殊字符！</translation>
    </message>
    <message>
        <source>role exists already!</source>
        <translation>角色已存在！</translation>
    </message>
    <message>
        <source>Role&apos;s privileges can&apos;t be empty!</source>
        <translation>角色权限不能为空！</translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>至少须有一个用户保留用户管理权限！</translation>
    </message>
    <message>
        <source>Failed to save the role!</source>
        <translation>保存角色失败！</translation>
    </message>
</context>
<context>
    <name>RoleManagerWidget</name>
    <message>
        <source>RoleName</source>
        <translation>角色名称</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>AddRole</source>
        <translation>添加角色</translation>
    </message>
    <message>
        <source>Add Role</source>
        <translation>添加角色</translation>
    </message>
    <message>
        <source>Default role can&apos;t be deleted!</source>
        <translation>默认角色不能删除！</translation>
    </message>
    <message>
        <source>Can&apos;t delete a role which holds a user accout!</source>
        <translation>不能删除含有用户账号的角色！</translation>
    </message>
    <message>
        <source>Delete this role,reallly?</source>
        <translation>确定要删除该角色吗？</translation>
    </message>
    <message>
        <source>Succeed to delete this role!</source>
        <translation>删除角色成功！</translation>
    </message>
    <message>
        <source>Failed to delete this role!</source>
        <translation>删除角色失败！</translation>
    </message>
</context>
<context>
    <name>RotateWidget</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SearchServerCheck</name>
    <message>
        <source>the server is not logged in!</source>
        <translation>服务器未登录！</translation>
    </message>
</context>
<context>
    <name>SearchWaitBox</name>
    <message>
        <source>The server did not answer in time!</source>
        <translation>服务器未及时应答！</translation>
    </message>
</context>
<context>
    <name>SelectTimeWidget</name>
    <message>
        <source>note:must be 15</source>
        <translation>注：须为15的倍数</translation>
    </message>
    <message>
        <source>all day:</source>
        <translation>全天：</translation>
    </message>
    <message>
        <source>Period </source>
        <translation>时段 </translation>
    </message>
    <message>
        <source>all week</source>
        <translation>全周</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Tues</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>周日</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>,Begin time must less than end time!</source>
        <translation>，开始时间必须小于结束时间！</translation>
    </message>
</context>
<context>
    <name>ServerSelector</name>
    <message>
        <source>select</source>
        <translation>请选择</translation>
    </message>
</context>
<context>
    <name>SettingsSave</name>
    <message>
        <source>Click &quot;Yes&quot; to restart the program and apply the configuration.</source>
        <translation>点击“是”重启程序并应用配置。</translation>
    </message>
    <message>
        <source>The settings could not be written!</source>
        <translation>无法写入设置！</translation>
    </message>
</context>
<context>
    <name>SheetExporter</name>
    <message>
        <source>No file name given.</source>
        <translation>未指定文件名。</translation>
    </message>
    <message>
        <source>The exporter cannot be started: %1</source>
        <translation>无法启动导出程序：%1</translation>
    </message>
    <message>
        <source>The exporter did not finish.</source>
        <translation>导出程序未能完成。</translation>
    </message>
    <message>
        <source>The exporter stopped.</source>
        <translation>导出程序已停止。</translation>
    </message>
    <message numerus="yes">
        <source>%n text(s) longer than a cell can hold were cut short.</source>
        <translation>
            <numerusform>有 %n 个文本超出单元格的容量，已被截断。</numerusform>
        </translation>
    </message>
    <message>
        <source>The workbook cannot be written in the chosen folder.</source>
        <translation>无法在所选文件夹中写入工作簿。</translation>
    </message>
</context>
<context>
    <name>SingleCtrlBar</name>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation>即时回放</translation>
    </message>
    <message>
        <source>RectZoom</source>
        <translation>区域放大</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>对讲</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
</context>
<context>
    <name>SingleDetailWidget</name>
    <message>
        <source>Name:</source>
        <translation>姓名：</translation>
    </message>
</context>
<context>
    <name>SingleParameter</name>
    <message>
        <source>AlarmType:</source>
        <translation>报警类型：</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Please select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>SingleScreen</name>
    <message>
        <source>No record found!</source>
        <translation>未找到录像！</translation>
    </message>
    <message>
        <source>No answer from the device!</source>
        <translation>设备无应答！</translation>
    </message>
    <message>
        <source>The device is not online; the video cannot be opened.</source>
        <translation>设备不在线，无法打开视频。</translation>
    </message>
    <message>
        <source>Failed to open the video.</source>
        <translation>打开视频失败。</translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation>选择皮肤</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>default skin %1</source>
        <translation>默认皮肤 %1</translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation>自定义皮肤 %1</translation>
    </message>
    <message>
        <source>select a file</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>a skin picture of this name exists already!</source>
        <translation>同名的皮肤图片已存在！</translation>
    </message>
    <message>
        <source>failed to copy file!</source>
        <translation>复制文件失败！</translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>failed to save the skin!</source>
        <translation>保存皮肤失败！</translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation>请选择一个自定义皮肤！</translation>
    </message>
</context>
<context>
    <name>SlaveChannel</name>
    <message>
        <source>%1 channels numbered 1000 or above were left out: a sub-station relates channels up to number 999.</source>
        <translation>已略去 %1 个编号为 1000 及以上的通道：分站只能关联编号至 999 的通道。</translation>
    </message>
</context>
<context>
    <name>SlaveInfo</name>
    <message>
        <source>Invalid name!</source>
        <translation>名称无效！</translation>
    </message>
    <message>
        <source>Invalid IP!</source>
        <translation>IP无效！</translation>
    </message>
    <message>
        <source>Invalid Port!</source>
        <translation>端口无效！</translation>
    </message>
    <message>
        <source>Invalid user name!</source>
        <translation>用户名无效！</translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation>密码太长！</translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation>备注太长！</translation>
    </message>
    <message>
        <source>Sub-station Name:</source>
        <translation>分站名称：</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP：</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Signin device</source>
        <translation>登录设备</translation>
    </message>
    <message>
        <source>Unchanged unless typed</source>
        <translation>不输入则保持不变</translation>
    </message>
    <message>
        <source>login successful!</source>
        <translation>登录成功！</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>请重新登录</translation>
    </message>
    <message>
        <source>Wrong passwd</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation>设备已锁定</translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation>已加入黑名单</translation>
    </message>
    <message>
        <source>System busy</source>
        <translation>系统忙</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
</context>
<context>
    <name>SlaveListTable</name>
    <message>
        <source>SlaveName</source>
        <translation>分站名称</translation>
    </message>
</context>
<context>
    <name>SlaveManage</name>
    <message>
        <source>A sub-station takes at most %1 related channels.</source>
        <translation>一个分站最多关联 %1 个通道。</translation>
    </message>
    <message>
        <source>The address, user name or password of the device &quot;%1&quot; is too long for a sub-station.</source>
        <translation>设备“%1”的地址、用户名或密码太长，分站无法接收。</translation>
    </message>
    <message>
        <source>Unknown channel %1</source>
        <translation>未知通道 %1</translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the user &quot;%2&quot; could not be added.</source>
        <translation>分站“%1”：无法添加用户“%2”。</translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the user &quot;%2&quot; could not be deleted.</source>
        <translation>分站“%1”：无法删除用户“%2”。</translation>
    </message>
    <message>
        <source>Sub-station &quot;%1&quot;: the related channels could not be sent.</source>
        <translation>分站“%1”：无法下发关联通道。</translation>
    </message>
</context>
<context>
    <name>SlaveSelectWidget</name>
    <message>
        <source>Sub-station Select</source>
        <translation>选择分站</translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation>分站：</translation>
    </message>
</context>
<context>
    <name>SlaveSet</name>
    <message>
        <source>Device config</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>Related channel</source>
        <translation>关联通道</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Channel is empty!</source>
        <translation>通道为空！</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>The sub-station could not be saved.</source>
        <translation>无法保存分站。</translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation>确定取消吗？</translation>
    </message>
</context>
<context>
    <name>SlaveSetAddUserWidget</name>
    <message>
        <source>Invalid Name!</source>
        <translation>名称无效！</translation>
    </message>
    <message>
        <source>Invalid PassWord!</source>
        <translation>密码无效！</translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation>备注太长！</translation>
    </message>
    <message>
        <source>Unchanged unless typed</source>
        <translation>不输入则保持不变</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWd:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>权限：</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Menu Right</source>
        <translation>菜单权限</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>PlayBack</source>
        <translation>回放</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>报警管理</translation>
    </message>
    <message>
        <source>LogFind</source>
        <translation>日志查询</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>The user name exists already!</source>
        <translation>用户名已存在！</translation>
    </message>
</context>
<context>
    <name>SlaveSetChannelTable</name>
    <message>
        <source>Related Channel</source>
        <translation>关联通道</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>SlaveSetUser</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
</context>
<context>
    <name>SlaveTable</name>
    <message>
        <source>OnLine</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline/Wrong passwd</source>
        <translation>离线/密码错误</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation>离线/超时</translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation>离线/设备已锁定</translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation>离线/已加入黑名单</translation>
    </message>
    <message>
        <source>Offline/System busy</source>
        <translation>离线/系统繁忙</translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Sub-station Name</source>
        <translation>分站名称</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>The sub-station could not be deleted.</source>
        <translation>无法删除分站。</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
</context>
<context>
    <name>SlaveUi</name>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete the checked sub-stations?</source>
        <translation>删除选中的分站吗？</translation>
    </message>
</context>
<context>
    <name>SourceInTypeButton</name>
    <message>
        <source>picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>video</source>
        <translation>视频</translation>
    </message>
</context>
<context>
    <name>SpinBox</name>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
</context>
<context>
    <name>SplitViewWidget</name>
    <message>
        <source>enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Delete the TvWall?</source>
        <translation>删除该电视墙？</translation>
    </message>
</context>
<context>
    <name>StartupSteps</name>
    <message>
        <source>%1 is damaged or cannot be read, and could not be moved aside. It is kept as it is; its contents are not available.</source>
        <translation>%1 已损坏或无法读取，且无法移到一旁。文件保持原样，其内容不可用。</translation>
    </message>
    <message>
        <source>%1 is damaged or cannot be read. It was kept as %2; %3</source>
        <translation>%1 已损坏或无法读取。已保留为 %2；%3</translation>
    </message>
    <message>
        <source>The data folder cannot be used (%1). The client stops.</source>
        <translation>无法使用数据文件夹（%1）。客户端将停止。</translation>
    </message>
    <message>
        <source>a new, empty store is used.</source>
        <translation>将使用新的空数据库。</translation>
    </message>
    <message>
        <source>the default settings are used.</source>
        <translation>将使用默认设置。</translation>
    </message>
    <message>
        <source>The user store %1 is damaged or cannot be read. It has been kept as it is.
Move it aside and start with a new, empty user store? Choose No to quit.</source>
        <translation>用户数据库 %1 已损坏或无法读取，已保持原样。
是否将其移到一旁并使用新的空用户数据库？选择“否”退出。</translation>
    </message>
    <message>
        <source>The user store %1 could not be moved aside. It is kept as it is; the client stops.</source>
        <translation>无法将用户数据库 %1 移到一旁。文件保持原样；客户端将停止。</translation>
    </message>
    <message>
        <source>The user store %1 cannot be read. It is kept as it is; the client stops.</source>
        <translation>无法读取用户数据库 %1。文件保持原样；客户端将停止。</translation>
    </message>
    <message>
        <source>The back end could not be started; devices cannot be reached. The log tells why.</source>
        <translation>后端无法启动，无法连接设备。原因见日志。</translation>
    </message>
    <message>
        <source>The back end could not be started; devices cannot be reached. Check the site file %1; the log tells why.</source>
        <translation>后端无法启动，无法连接设备。请检查站点文件 %1；原因见日志。</translation>
    </message>
    <message>
        <source>The store %1 was written by an earlier version and is being prepared for quick searches. This is done once; with millions of records it takes some minutes.</source>
        <translation>存储 %1 由早期版本写入，正在为快速查询做准备。此操作只进行一次；记录达数百万条时需要几分钟。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The store %1 could not be prepared for quick searches (%2). It is kept and used as it is; searching it can be slow.</source>
        <translation>存储 %1 无法为快速查询做准备（%2）。它被保留并按原样使用；查询可能较慢。</translation>
    </message>
</context>
<context>
    <name>StoreCustomSplitStorage</name>
    <message>
        <source>The split store could not be written.</source>
        <translation>分屏存储无法写入。</translation>
    </message>
    <message>
        <source>The view store could not be written.</source>
        <translation>视图存储无法写入。</translation>
    </message>
</context>
<context>
    <name>StoreReplace</name>
    <message>
        <source>The import failed; the old configuration was put back.</source>
        <translation>导入失败，已恢复原有配置。</translation>
    </message>
    <message>
        <source>%1 could not be copied!</source>
        <translation>无法复制 %1！</translation>
    </message>
    <message>
        <source>An interrupted import left a journal (%1) that cannot be read. The stores were left as they are; check them before going on.</source>
        <translation>上次中断的导入留下了无法读取的日志（%1）。数据库保持原样，请检查后再继续。</translation>
    </message>
    <message>
        <source>An import of the configuration was interrupted. The configuration as it was before the import is kept; import again if it is still wanted.</source>
        <translation>配置导入曾被中断。已保留导入前的配置；如仍需要，请重新导入。</translation>
    </message>
    <message>
        <source>An import of the configuration was interrupted after its files were in place. It was completed; the imported configuration is used.</source>
        <translation>配置导入在文件就位后被中断。导入已完成，正在使用导入的配置。</translation>
    </message>
</context>
<context>
    <name>SystemSetupTabWidget</name>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>File Config</source>
        <translation>文件配置</translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation>监视1</translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation>监视2</translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation>监视3</translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation>监视4</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户配置</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本配置</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation>人脸检索</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>change skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>change user</source>
        <translation>切换用户</translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation>锁屏</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TrackLocusWidget</name>
    <message>
        <source>no ptz selected!</source>
        <translation>未选择云台！</translation>
    </message>
    <message>
        <source>The track cannot be saved!</source>
        <translation>轨迹无法保存！</translation>
    </message>
    <message>
        <source>record start</source>
        <translation>开始记录</translation>
    </message>
    <message>
        <source>record stop</source>
        <translation>停止记录</translation>
    </message>
</context>
<context>
    <name>TranslateWidget</name>
    <message>
        <source>detail</source>
        <translation>详情</translation>
    </message>
</context>
<context>
    <name>TvWallCfg</name>
    <message>
        <source>The decoder %1 did not take the TV wall (%2).</source>
        <translation>解码器 %1 未接受该电视墙（%2）。</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>TvWallListTable</name>
    <message>
        <source>TvName</source>
        <translation>电视墙名称</translation>
    </message>
    <message>
        <source>TimeElaspe</source>
        <translation>停留时间</translation>
    </message>
</context>
<context>
    <name>TvWallRichScreen</name>
    <message>
        <source>Row:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>joint screen</source>
        <translation>拼接屏幕</translation>
    </message>
    <message>
        <source>unjoint screen</source>
        <translation>取消拼接</translation>
    </message>
    <message>
        <source>unbind decoder!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>unsupported operation!</source>
        <translation>不支持的操作！</translation>
    </message>
    <message>
        <source>unsupported operation between the decoders!</source>
        <translation>不支持不同解码器之间的操作！</translation>
    </message>
    <message>
        <source>clear current bind</source>
        <translation>清除当前绑定</translation>
    </message>
    <message>
        <source>clear all bind</source>
        <translation>清除所有绑定</translation>
    </message>
</context>
<context>
    <name>TvWallSelectWidget</name>
    <message>
        <source>TvSelect</source>
        <translation>选择电视墙</translation>
    </message>
    <message>
        <source>Select TvWall:</source>
        <translation>选择电视墙：</translation>
    </message>
    <message>
        <source>Elapse Time:</source>
        <translation>停留时间：</translation>
    </message>
    <message>
        <source>The elapse time is a whole number of seconds from 1 to 3600.</source>
        <translation>停留时间须为 1 到 3600 之间的整数秒。</translation>
    </message>
</context>
<context>
    <name>TvWallSmallScreen</name>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>invalid operator!</source>
        <translation>无效操作！</translation>
    </message>
    <message>
        <source>Diffrent nvd master!</source>
        <translation>解码器主机不同！</translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation>重复绑定！</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>正在获取信息</translation>
    </message>
    <message>
        <source>Decoder losing</source>
        <translation>解码器丢失</translation>
    </message>
</context>
<context>
    <name>TvWallSourceBindTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation>码流类型</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>子码流</translation>
    </message>
</context>
<context>
    <name>TvWallSteps</name>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>no decode!</source>
        <translation>没有绑定解码输出！</translation>
    </message>
</context>
<context>
    <name>TvWallTaskBlock</name>
    <message>
        <source>view %1</source>
        <translation>视图%1</translation>
    </message>
    <message>
        <source>The view &quot;%1&quot; has more than %2 windows on a screen.</source>
        <translation>视图“%1”在一个屏幕上的窗口超过%2个。</translation>
    </message>
    <message>
        <source>A window of the view &quot;%1&quot; has more than %2 sources.</source>
        <translation>视图“%1”的一个窗口的信号源超过%2个。</translation>
    </message>
    <message>
        <source>The address or login of device %1 in the view &quot;%2&quot; is too long for the decoder.</source>
        <translation>视图“%2”中设备%1的地址或登录信息过长，解码器无法接收。</translation>
    </message>
    <message>
        <source>Not enough memory for the weekly task plan.</source>
        <translation>内存不足，无法生成每周任务计划。</translation>
    </message>
    <message>
        <source>The view &quot;%1&quot; has more than %2 screen layouts.</source>
        <translation>视图“%1”的屏幕布局超过%2个。</translation>
    </message>
</context>
<context>
    <name>TvWallTaskCopyWidget</name>
    <message>
        <source>Task %1</source>
        <translation>任务%1</translation>
    </message>
    <message>
        <source>copy task</source>
        <translation>复制任务</translation>
    </message>
    <message>
        <source>source task:</source>
        <translation>源任务：</translation>
    </message>
    <message>
        <source>target task:</source>
        <translation>目标任务：</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>TvWallTaskPlanWidget</name>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>select tvwall:</source>
        <translation>选择电视墙：</translation>
    </message>
    <message>
        <source>select screen:</source>
        <translation>选择屏幕：</translation>
    </message>
    <message>
        <source>task table</source>
        <translation>任务表</translation>
    </message>
    <message>
        <source>select screen</source>
        <translation>选择屏幕</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>The task file PLAN.xml could not be written or read; the table shows the stored tasks.</source>
        <translation>无法写入或读取任务文件 PLAN.xml；表格显示已保存的任务。</translation>
    </message>
    <message>
        <source>VirtualScreen are empty!</source>
        <translation>虚拟屏为空！</translation>
    </message>
    <message>
        <source>The task plans are still being saved; wait for the decoder&apos;s answer.</source>
        <translation>任务计划正在保存，请等待解码器应答。</translation>
    </message>
    <message>
        <source>Not enough memory to read the screen&apos;s scene.</source>
        <translation>内存不足，无法读取屏幕场景。</translation>
    </message>
    <message>
        <source>The decoder did not answer within 30 seconds: the task plans were not saved on it.</source>
        <translation>解码器30秒内未应答：任务计划未保存到解码器。</translation>
    </message>
    <message>
        <source>The decoder did not report the screen&apos;s scene: the task plans were not saved.</source>
        <translation>解码器未返回屏幕场景：任务计划未保存。</translation>
    </message>
    <message>
        <source>save tvwall task plans failed!</source>
        <translation>保存电视墙任务计划失败！</translation>
    </message>
    <message>
        <source>The week has no task: the decoder&apos;s task plan was cleared.</source>
        <translation>本周没有任务：已清除解码器的任务计划。</translation>
    </message>
    <message>
        <source>save tvwall task plans successfully!</source>
        <translation>保存电视墙任务计划成功！</translation>
    </message>
    <message>
        <source>The task plans were not saved.</source>
        <translation>任务计划未保存。</translation>
    </message>
    <message>
        <source>The task plans could not be stored.</source>
        <translation>无法保存任务计划。</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTable</name>
    <message>
        <source>clear the day</source>
        <translation>清除当天</translation>
    </message>
    <message>
        <source>stop time must greater than start time!</source>
        <translation>结束时间必须大于开始时间！</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableDelegate</name>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableModel</name>
    <message>
        <source>Unknown View</source>
        <translation>未知视图</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
</context>
<context>
    <name>TvWallViewScreen</name>
    <message>
        <source>not support opening window!</source>
        <translation>不支持开窗！</translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation>窗口分割中...</translation>
    </message>
    <message>
        <source>Unmatch TvWall structure, reconfig please!</source>
        <translation>电视墙结构不匹配，请重新配置！</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>window split failed!!!</source>
        <translation>窗口分割失败！</translation>
    </message>
    <message>
        <source>None Decode Binded!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>None VirtualScreen Selected!</source>
        <translation>未选择虚拟屏！</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>请选择一个视图！</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>未选择视图！</translation>
    </message>
    <message>
        <source>Window split error</source>
        <translation>窗口分割出错</translation>
    </message>
    <message>
        <source>5514 start plan failed!</source>
        <translation>5514 启动轮巡失败！</translation>
    </message>
    <message>
        <source>Unbound Decoder!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation>视图_</translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>视图名称不能为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>视图名称重复，
请重新输入！</translation>
    </message>
</context>
<context>
    <name>TvWallWizard</name>
    <message>
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>tvwall name:</source>
        <translation>电视墙名称：</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>decoding bind</source>
        <translation>解码绑定</translation>
    </message>
    <message>
        <source>tvwall combine</source>
        <translation>电视墙拼接</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>名称为空！</translation>
    </message>
    <message>
        <source>The name or the note is too long!</source>
        <translation>名称或备注过长！</translation>
    </message>
    <message>
        <source>name exist already!</source>
        <translation>名称已存在！</translation>
    </message>
    <message>
        <source>The wall has more virtual screens or outputs than the decoder takes!</source>
        <translation>该电视墙的虚拟屏或输出数量超出解码器的容量！</translation>
    </message>
    <message>
        <source>The TV wall could not be saved!</source>
        <translation>电视墙保存失败！</translation>
    </message>
</context>
<context>
    <name>UserAddWidget</name>
    <message>
        <source>User Edit</source>
        <translation>用户编辑</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Confirm:</source>
        <translation>确认密码：</translation>
    </message>
    <message>
        <source>Role:</source>
        <translation>角色：</translation>
    </message>
    <message>
        <source>Multiplex</source>
        <translation>复用</translation>
    </message>
    <message>
        <source>unchanged</source>
        <translation>不输入则保持不变</translation>
    </message>
    <message>
        <source>Choose Role:</source>
        <translation>选择角色：</translation>
    </message>
    <message>
        <source>user added successfully!</source>
        <translation>添加用户成功！</translation>
    </message>
    <message>
        <source>user modified successfully!</source>
        <translation>用户修改成功！</translation>
    </message>
    <message>
        <source>Username can&apos;t be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>不能包含特殊字符！</translation>
    </message>
    <message>
        <source>user exists already!</source>
        <translation>用户已存在！</translation>
    </message>
    <message>
        <source>Password can&apos;t be empty!</source>
        <translation>密码不能为空！</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>两次输入的密码不一致！</translation>
    </message>
    <message>
        <source>The password is longer than 63 bytes!</source>
        <translation>密码长度超过 63 字节！</translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>至少须有一个用户保留用户管理权限！</translation>
    </message>
    <message>
        <source>Failed to add user, perhaps repeat!</source>
        <translation>添加用户失败，可能重复！</translation>
    </message>
    <message>
        <source>Failed to update user!</source>
        <translation>更新用户失败！</translation>
    </message>
</context>
<context>
    <name>UserManagerTabWidget</name>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
</context>
<context>
    <name>UserManagerWidget</name>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>System manager can&apos;t delete!</source>
        <translation>系统管理员不能删除！</translation>
    </message>
    <message>
        <source>You can&apos;t delete the account you are logged in with!</source>
        <translation>不能删除当前登录的账号！</translation>
    </message>
    <message>
        <source>At least one user must keep the UserManage right!</source>
        <translation>至少须有一个用户保留用户管理权限！</translation>
    </message>
    <message>
        <source>To delete this user, really?</source>
        <translation>确定要删除该用户吗？</translation>
    </message>
    <message>
        <source>Succeed to delete this user!</source>
        <translation>删除用户成功！</translation>
    </message>
    <message>
        <source>Failed to delete this user!</source>
        <translation>删除用户失败！</translation>
    </message>
</context>
<context>
    <name>VerificationTabDialog</name>
    <message>
        <source>picture</source>
        <translation>以图搜图</translation>
    </message>
    <message>
        <source>history</source>
        <translation>历史记录</translation>
    </message>
</context>
<context>
    <name>VerifyAlarmLabelWidget</name>
    <message>
        <source>known</source>
        <translation>已识别</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>陌生人</translation>
    </message>
</context>
<context>
    <name>VerifyHistorySearchWidget</name>
    <message>
        <source>start time:</source>
        <translation>开始时间：</translation>
    </message>
    <message>
        <source>stop time:</source>
        <translation>结束时间：</translation>
    </message>
    <message>
        <source>keyword:</source>
        <translation>关键字：</translation>
    </message>
    <message>
        <source>device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>search</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>比对结果</translation>
    </message>
    <message>
        <source>prev page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>stop time should not less than start time!</source>
        <translation>结束时间不能早于开始时间！</translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>请选择服务器！</translation>
    </message>
    <message>
        <source>no result found!</source>
        <translation>未找到结果！</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>共 %1 页</translation>
    </message>
    <message>
        <source>current %1</source>
        <translation>第 %1 页</translation>
    </message>
</context>
<context>
    <name>VerifyPicCompareWidget</name>
    <message>
        <source>picture:</source>
        <translation>图片：</translation>
    </message>
    <message>
        <source>server:</source>
        <translation>服务器：</translation>
    </message>
    <message>
        <source>threshold:</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>compare result</source>
        <translation>比对结果</translation>
    </message>
    <message>
        <source>upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Image Files(*.bmp *.jpg *.png)</source>
        <translation>图片文件(*.bmp *.jpg *.png)</translation>
    </message>
    <message>
        <source>select a server,please!</source>
        <translation>请选择服务器！</translation>
    </message>
    <message>
        <source>select a picture,please!</source>
        <translation>请选择图片！</translation>
    </message>
    <message>
        <source>no result found!</source>
        <translation>未找到结果！</translation>
    </message>
</context>
<context>
    <name>VerifyRealtimeWidget</name>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
</context>
<context>
    <name>VerifyResultItemDelegate</name>
    <message>
        <source>name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>address:</source>
        <translation>地址：</translation>
    </message>
</context>
<context>
    <name>VerifySearchDetailWidget</name>
    <message>
        <source>Compare detail</source>
        <translation>比对详情</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>captured pic</source>
        <translation>抓拍图片</translation>
    </message>
    <message>
        <source>library face</source>
        <translation>底库人脸</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>姓名：</translation>
    </message>
    <message>
        <source>address:</source>
        <translation>地址：</translation>
    </message>
</context>
<context>
    <name>VerifyServerManagerWidget</name>
    <message>
        <source>delete selected</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>add server</source>
        <translation>添加服务器</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Ip</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>failed to delete server %1!</source>
        <translation>删除服务器 %1 失败！</translation>
    </message>
    <message>
        <source>check a record,please!</source>
        <translation>请勾选一条记录！</translation>
    </message>
    <message>
        <source>to delete this record,really?</source>
        <translation>确定删除这条记录吗？</translation>
    </message>
</context>
<context>
    <name>VerifySystemWidget</name>
    <message>
        <source>Face Match Search</source>
        <translation>人脸检索</translation>
    </message>
</context>
<context>
    <name>VersionWidget</name>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>Live video of an alarm&apos;s channel is shown here once alarm handling is installed.</source>
        <translation>报警处理安装后，报警通道的实时视频将在此显示。</translation>
    </message>
    <message>
        <source>An alarm&apos;s recording is shown here once alarm handling is installed.</source>
        <translation>报警处理安装后，报警录像将在此显示。</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>VideoDownloadWidget</name>
    <message>
        <source>downloading</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>downloaded</source>
        <translation>已下载</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The device did not start the download %1; it waits in the queue.</source>
        <translation>设备未开始下载 %1,该任务仍在队列中等待。</translation>
    </message>
</context>
<context>
    <name>VideoKeepToWidget</name>
    <message>
        <source>clean all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>共 %1 个</translation>
    </message>
    <message>
        <source>complete downloaded</source>
        <translation>已完成下载</translation>
    </message>
    <message>
        <source>File is not a video!</source>
        <translation>文件不是录像！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
</context>
<context>
    <name>VirtualScreen</name>
    <message>
        <source>Unknow device!</source>
        <translation>未知设备！</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>正在获取信息</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>The decoder did not answer; the window split was not confirmed.</source>
        <translation>解码器无应答，窗口分割未得到确认。</translation>
    </message>
    <message>
        <source>No window in this scene!</source>
        <translation>此场景中没有窗口！</translation>
    </message>
    <message numerus="yes">
        <source>binded %n video sources</source>
        <translation>
            <numerusform>已绑定 %n 个视频源</numerusform>
        </translation>
    </message>
    <message>
        <source>Please bind a decoder first!</source>
        <translation>请先绑定解码器！</translation>
    </message>
    <message>
        <source>Unable operate this window!</source>
        <translation>无法操作此窗口！</translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation>窗口分割中...</translation>
    </message>
    <message>
        <source>Fetching information,please wait operation.</source>
        <translation>正在获取信息，请稍后操作。</translation>
    </message>
    <message>
        <source>open window ON!</source>
        <translation>开窗已打开！</translation>
    </message>
    <message>
        <source>open window OFF!</source>
        <translation>开窗已关闭！</translation>
    </message>
    <message>
        <source>open window failed!</source>
        <translation>开窗失败！</translation>
    </message>
    <message>
        <source>close window failed!</source>
        <translation>关窗失败！</translation>
    </message>
    <message>
        <source>move window failed!</source>
        <translation>移动窗口失败！</translation>
    </message>
    <message>
        <source>No support custom split planView!</source>
        <translation>不支持自定义分屏的视图！</translation>
    </message>
    <message>
        <source>The view could not be saved.</source>
        <translation>视图无法保存。</translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation>停止全部播放</translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation>停止当前播放</translation>
    </message>
    <message>
        <source>Please split window first!</source>
        <translation>请先分割窗口！</translation>
    </message>
</context>
<context>
    <name>VisitorCaptureWidget</name>
    <message>
        <source>Capture:</source>
        <translation>抓拍:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source> Type:</source>
        <translation> 类型:</translation>
    </message>
</context>
<context>
    <name>VisitorCtrlBar</name>
    <message>
        <source>Access registration</source>
        <translation>访客登记</translation>
    </message>
    <message>
        <source>Access record</source>
        <translation>访客记录</translation>
    </message>
</context>
<context>
    <name>VisitorLogingQueryWidget</name>
    <message>
        <source>AutoRecog</source>
        <translation>自动识别</translation>
    </message>
    <message>
        <source>ManuRecog</source>
        <translation>人工识别</translation>
    </message>
    <message>
        <source>OutsideVisitor</source>
        <translation>外来访客</translation>
    </message>
    <message>
        <source>RejectVisit</source>
        <translation>拒绝来访</translation>
    </message>
    <message>
        <source>OutsideVistor</source>
        <translation>外来访客</translation>
    </message>
    <message>
        <source>RejectPass</source>
        <translation>拒绝通行</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Record query:</source>
        <translation>记录查询:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>Stop time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Current page:</source>
        <translation>当前页:</translation>
    </message>
    <message>
        <source>Total pages:</source>
        <translation>总页数:</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>goto</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Prev page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>末页</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export all</source>
        <translation>全部导出</translation>
    </message>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Invalid page num!</source>
        <translation>无效的页码!</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation>保存 Excel 文件 (*.xlsx)</translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>导出成功!</translation>
    </message>
    <message>
        <source>Could not write the workbook %1: %2</source>
        <translation>无法写入工作簿 %1:%2</translation>
    </message>
    <message>
        <source>The visit log could not be read.</source>
        <translation>无法读取访客记录。</translation>
    </message>
</context>
<context>
    <name>VisitorRegisterWidget</name>
    <message>
        <source>Go out</source>
        <translation>出</translation>
    </message>
    <message>
        <source>No pass,please manually release!</source>
        <translation>未通过,请人工放行!</translation>
    </message>
    <message>
        <source>No record was found!</source>
        <translation>未找到记录!</translation>
    </message>
    <message>
        <source>similarity:%%1</source>
        <translation>相似度:%1%</translation>
    </message>
    <message>
        <source>BLACK!</source>
        <translation>黑名单!</translation>
    </message>
    <message>
        <source>Audit through, please release!</source>
        <translation>审核通过,请放行!</translation>
    </message>
    <message>
        <source>The visit could not be recorded.</source>
        <translation>未能记录此次来访。</translation>
    </message>
    <message>
        <source>No door to open: no door device is set and no capture is shown.</source>
        <translation>没有可开的门:未设置门禁设备,也没有显示抓拍。</translation>
    </message>
</context>
<context>
    <name>VisitorSystemWidget</name>
    <message>
        <source>Visitor</source>
        <translation>访客</translation>
    </message>
</context>
<context>
    <name>WindowBindSwitch</name>
    <message>
        <source>Bind Details</source>
        <translation>绑定详情</translation>
    </message>
</context>
<context>
    <name>WorkThread</name>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation>无法读取文件 %1：
%2。</translation>
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation>无法写入文件 %1：
%2。</translation>
    </message>
</context>
<context>
    <name>ZMessageBox</name>
    <message>
        <source>delete linked info</source>
        <translation>删除关联信息</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>ZTurnPage</name>
    <message>
        <source>Pre</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
    </message>
</context>
<context>
    <name>jtMoveItem</name>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation>屏幕已锁定，
 请输入当前用户名和密码解锁。</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>Too many failed attempts. Try again in %1 seconds.</source>
        <translation>失败次数过多，请 %1 秒后再试。</translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation>用户名或密码错误，请重试。</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Application</source>
        <translation>应用程序</translation>
    </message>
    <message>
        <source> Exception!!!</source>
        <translation>异常！！！</translation>
    </message>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation>另一个程序实例正在运行，请等待其结束或将其关闭。</translation>
    </message>
</context>
</TS>
